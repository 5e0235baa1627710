"""Chapter 1, "The Sealed Letter": Harrowmere, the marsh, the river, the
night wood and the wardens' tower. Path 1, events 1-20.

It never sends the hero to the map: it ends with chapter end 1, which names
path 2 as the next path, so the next chapter starts on the event screen.
"""

from storykit import ev, ans, res

# Characters: 1 Wren, 2 Hesk, 3 the grey stranger (Ysolde), 4 Brannoc,
# 5 Captain Mora, 6 Cutter, 7 Pell, 8 Mother Ash.

ev(1, 1, 8,
   "Mother Ash presses a letter sealed with green wax into your hands. \"The charter of Harrowmere. Bring it to the Archivist in Quenwick before the first snow, or the Baron takes our fields.\"",
   "Матушка Эш вкладывает вам в руки письмо с печатью зелёного воска. «Хартия Харроумира. Доставь её Архивариусу в Квенвик до первого снега, иначе Барон заберёт наши поля».",
   ans("Card_letter", "Take the letter and bow", "Взять письмо и поклониться",
       res(2, "The wax is still warm. You tuck the letter inside your coat, close to your heart.",
           "Воск ещё тёплый. Вы прячете письмо под куртку, поближе к сердцу.",
           stats="2;101$52;8001")),
   ans("Card_elder", "Ask why she chose you", "Спросить, почему выбрали вас",
       res(2, "\"Because nobody watches a courier,\" she says. \"And because you always come back.\"",
           "— Потому что на гонца никто не смотрит, — отвечает она. — И потому что ты всегда возвращаешься.",
           stats="2;101$52;8001$52;8002$1;3001")),
   anim=1)

# A big-card event: no event text, one picture, resolved by the next button.
ev(2, 1, 0, None, None,
   ans("Card_dawn", "", "",
       res(3, stats="2;102$37;2$37;3$9;1")))

ev(3, 2, 0,
   "The causeway runs straight into the marsh. Where it forks, a crooked signpost has lost both its arms.",
   "Гать уходит прямо в болото. На развилке стоит кривой столб, потерявший обе стрелки.",
   ans("Card_river", "Take the left fork, toward the river", "Налево, к реке",
       res(4, "The left fork smells of river water and tar. Somewhere ahead, a rope creaks.",
           "Левая дорога пахнет речной водой и дёгтем. Где-то впереди скрипит канат.")),
   ans("Card_reeds", "Take the right fork, through the reeds", "Направо, через камыши",
       res(6, "The reeds close behind you like a door.", "Камыши смыкаются за спиной, как дверь."),
       mirror=True),
   ans("Card_mist", "Wait for someone to pass", "Подождать попутчика",
       # The stranger comes out of the mist only once a run.
       res(5, cond="16;501$16;502"),
       res(6, "Nobody comes twice out of the same mist. You take the reeds.",
           "Дважды из одного тумана никто не выходит. Вы идёте через камыши.", cond="15;501#15;502")),
   fx="2")

ev(4, 3, 2,
   "An old man sits on an upturned boat, mending a net. \"Ferry's a coin,\" says Old Hesk, \"or a story, if it's a good one.\"",
   "Старик сидит на перевёрнутой лодке и чинит сеть. — Переправа стоит монету, — говорит старый Хеск. — Или историю, если она хороша.",
   ans("Card_coin", "Pay a coin", "Заплатить монету",
       res(8, "He bites the coin, grins, and gives you a token carved like a fish. \"Keep it. The river remembers who paid.\"",
           "Он пробует монету на зуб, ухмыляется и даёт вам жетон в виде рыбки. — Храни. Река помнит, кто платил.",
           stats="1;-2001$2;103$52;2001"),
       cond="41;2000"),
   ans("Card_campfire", "Tell him a story", "Рассказать историю",
       res(8, "You tell him of the goat that ate the reeve's hat. Hesk laughs until he coughs. \"Free passage, and my friendship with it.\"",
           "Вы рассказываете про козу, что съела шляпу старосты. Хеск хохочет до кашля. — Переправа даром, и моя дружба в придачу.",
           stats="9;2$52;2001$1;3001")),
   ans("Card_swim", "Swim across", "Переплыть реку",
       res(9, "You swim like an otter and climb out laughing on the far bank.",
           "Вы плывёте, как выдра, и со смехом выбираетесь на тот берег.", cond="7;11"),
       res(9, "The current drags you under twice before you reach the far bank. You crawl out shivering, but now you know how to swim.",
           "Течение дважды утаскивает вас под воду. Вы выползаете на берег, дрожа, зато теперь умеете плавать.",
           cond="8;11", stats="1;-1002$6;11")))

ev(5, 2, 3,
   "A figure in a grey cloak steps out of the mist, a long leather tube on her back. \"The marsh eats couriers,\" she says. \"Walk with me as far as the river.\"",
   "Из тумана выходит фигура в сером плаще, за спиной длинный кожаный тубус. — Болото ест гонцов, — говорит она. — Пойдём со мной до реки.",
   ans("Card_stranger", "Walk with her", "Пойти с ней",
       res(4, "She says little, but she knows every stone of the causeway. She shows you how to find north by the Lantern Star, and at the river she is gone.",
           "Она говорит мало, но знает каждый камень гати. Она показывает, как найти север по Фонарной звезде, а у реки исчезает.",
           stats="52;3001$6;14")),
   ans("Card_mist", "Refuse politely", "Вежливо отказаться",
       # No result text on purpose: the card closes and the story goes on.
       res(6, stats="1;-3001")),
   fx="2")

ev(6, 2, 0,
   "Among the reeds the path dissolves into black water and tussocks. Somewhere a bittern booms, slow as a heartbeat.",
   "В камышах тропа растворяется в чёрной воде и кочках. Где-то гулко ухает выпь, медленно, как сердце.",
   ans("Card_reeds", "Leap from tussock to tussock", "Прыгать с кочки на кочку",
       res(7, "You land every jump but the last and wade the final stretch soaked to the waist.",
           "Все прыжки удаются, кроме последнего; остаток пути вы бредёте по пояс в воде.",
           cond="41;1002", stats="1;-1001"),
       res(7, "Your legs are tired. You slip twice and swallow half the marsh.",
           "Ноги устали. Вы дважды соскальзываете и наглатываетесь болотной воды.",
           cond="42;1003", stats="1;-1002")),
   ans("Card_mud", "Walk straight across the black mud", "Пойти напрямик по чёрной грязи",
       # The first death of the story, before any path has been opened.
       res(7, "The mud takes your boots, then your knees, then the rest of you. The letter sinks last.",
           "Грязь забирает сапоги, потом колени, потом и всё остальное. Письмо тонет последним.",
           stats="1;-1009")),
   ans("Card_signpost", "Go back to the fork", "Вернуться к развилке",
       res(3)),
   fx="2", anim=2)

ev(7, 3, 0,
   "You reach the river at last. Rain hisses on the water. A ferry is moored on the near bank, and an old man snores under a sail.",
   "Наконец вы выходите к реке. Дождь шипит по воде. У берега привязан паром, а под парусиной храпит старик.",
   ans("Card_campfire", "Wake him gently", "Осторожно разбудить его",
       res(4, "He wakes with a snort and a curse, sees your wet boots, and reaches for his net to have something to do with his hands.",
           "Он просыпается, фыркая и ругаясь, видит ваши мокрые сапоги и берётся за сеть, чтобы занять руки.")),
   ans("Card_ferry", "Pole the ferry across yourself", "Переправиться самому",
       res(9, "The pole is heavier than it looks. Halfway over, you hear the old man shouting curses from the bank.",
           "Шест тяжелее, чем кажется. На середине реки вы слышите, как старик на берегу осыпает вас проклятиями.",
           stats="1;-3001$25;22"),
       cond="4;103"),
   fx="1")

ev(8, 3, 2,
   "Hesk poles the ferry into the brown current. \"Quenwick, eh? Then mind the wardens at the tower, and never play cards with Brannoc.\"",
   "Хеск толкает паром в бурое течение. — В Квенвик, значит? Тогда берегись стражей у башни и никогда не садись за карты с Бранноком.",
   ans("Card_cards", "Ask about Brannoc", "Спросить о Бранноке",
       res(9, "\"Keeps the Drowned Inn. Deals fair, mostly. Loses rarely. Well, never.\"",
           "— Держит «Утопленный трактир». Сдаёт честно, почти всегда. Проигрывает редко. Вернее, никогда.",
           stats="52;2002")),
   ans("Card_tower", "Ask about the wardens", "Спросить о стражах",
       res(9, "\"Captain Mora's folk. Honest, if you've a pass. Hard, if you haven't.\"",
           "— Люди капитана Моры. Честные, если есть пропуск. Суровые, если нет.",
           stats="52;2002$46")))

# Another big card: the far bank.
ev(9, 3, 0, None, None,
   ans("Card_ferry", "", "",
       res(10, stats="1;4001")),
   fx="1")

ev(10, 6, 0,
   "Night comes early under the alders. Far off a wolf howls, and a closer one answers.",
   "Под ольхами ночь наступает рано. Вдалеке воет волк, и совсем рядом ему отвечает другой.",
   ans("Card_lantern", "Light your lantern", "Зажечь фонарь",
       res(11, "The little flame pushes the dark back a few steps. The wolves keep their distance.",
           "Маленький огонёк отодвигает тьму на пару шагов. Волки держатся поодаль.",
           stats="1;3001"),
       cond="3;102"),
   ans("Card_tree", "Climb a tree and wait for dawn", "Забраться на дерево и ждать рассвета",
       res(12, "You spend a cold night in the branches. The wolves circle until the owls go quiet.",
           "Вы проводите холодную ночь в ветвях. Волки кружат внизу, пока не смолкают совы.",
           stats="1;-1001")),
   ans("Card_run", "Run", "Бежать",
       res(13, "You run blind. Something runs beside you, and then it does not.",
           "Вы бежите вслепую. Что-то бежит рядом, а потом отстаёт.",
           stats="1;-1002$1;-3001")),
   stats="32;201$10;4$54$55;4", fx="3")

ev(11, 6, 0,
   "In the lantern light you find a she-wolf caught in a poacher's snare, her cubs whimpering in the ferns.",
   "В свете фонаря вы видите волчицу, попавшую в силок браконьера. В папоротнике скулят волчата.",
   ans("Card_wolf", "Free her", "Освободить её",
       res(14, "She bites you once as the wire comes loose, then licks the wound and is gone. At dawn you find a wolf tooth on your coat.",
           "Когда проволока поддаётся, она разок кусает вас, потом зализывает укус и исчезает. На рассвете вы находите на куртке волчий зуб.",
           cond="41;1001", stats="1;-1001$2;105$9;4"),
       res(14, "You are too weak to fear her. You work the wire loose, and she only watches. At dawn a wolf tooth lies on your coat.",
           "Вы слишком слабы, чтобы бояться. Вы распутываете проволоку, а она лишь смотрит. На рассвете на куртке лежит волчий зуб.",
           cond="42;1002", stats="2;105$9;4")),
   ans("Card_run", "Leave her to the poachers", "Оставить её браконьерам",
       res(14, stats="1;-3001"),
       mirror=True))

ev(12, 6, 0,
   "Dawn finds you stiff in the branches. Below, a line of paw prints leads away from a broken snare.",
   "Рассвет застаёт вас окоченевшим в ветвях. Внизу от порванного силка уходит цепочка следов.",
   ans("Card_road", "Climb down and go on", "Слезть и идти дальше",
       res(14)),
   ans("Card_wolf", "Follow the prints", "Пойти по следам",
       res(14, "The prints end at a stream. On a flat stone lies a single white tooth, as if left for you.",
           "Следы обрываются у ручья. На плоском камне лежит белый клык, словно оставленный для вас.",
           stats="2;105")))

ev(13, 6, 1,
   "You stop only when your lungs burn. You are lost, and a corner of the letter has torn on a branch.",
   "Вы останавливаетесь, только когда горят лёгкие. Вы заблудились, а уголок письма порвался о ветку.",
   ans("Card_campfire", "Rest until it is light", "Отдохнуть до света",
       res(14, "Sleep takes you where you fall. You wake stiff but whole.",
           "Сон настигает вас там, где вы упали. Вы просыпаетесь разбитым, но целым.",
           stats="48;1003")),
   ans("Card_stars", "Find north by the stars", "Найти север по звёздам",
       res(14, "The Lantern Star hangs where the grey woman said it would. You walk out of the wood by midnight.",
           "Фонарная звезда висит там, где говорила женщина в сером. К полуночи вы выходите из леса.",
           stats="6;14"),
       cond="15;501"))

# Morning: the road fills with travellers, and two of them are met at random.
ev(14, 2, 0,
   "Morning. The causeway climbs out of the marsh onto the Salt Road, and the road is busy with carts and travellers.",
   "Утро. Гать выбирается из болота на Соляной тракт, а по тракту тянутся телеги и путники.",
   ans("Card_road", "Walk on among them", "Идти вместе со всеми",
       res(15, "You fall in with the carts. Nobody asks a courier questions.",
           "Вы пристраиваетесь к обозу. Никто не задаёт гонцу вопросов.",
           stats="11;302")),
   stats="54$55;2")

ev(15, 5, 5,
   "A stone tower squats over the road, and a chain bars the way. A woman in a warden's coat looks you over. \"Captain Mora. Your pass, courier.\"",
   "Над дорогой нависает каменная башня, путь преграждает цепь. Женщина в мундире стража оглядывает вас. — Капитан Мора. Ваш пропуск, гонец.",
   ans("Card_letter", "Show her the letter's seal", "Показать печать письма",
       res(16, "She looks at the green wax for a long time.", "Она долго смотрит на зелёный воск.",
           stats="52;5001")),
   ans("Card_pass", "Show the warden's pass", "Показать пропуск стражи",
       res(18, "\"Signed by my own sergeant.\" Mora lifts the chain. \"Welcome, then.\"",
           "— Подписан моим сержантом. — Мора поднимает цепь. — Тогда добро пожаловать.",
           stats="52;5001$25;21$25;21"),
       cond="3;106"),
   ans("Card_run", "Slip past at dusk", "Проскользнуть в сумерках",
       res(17, "You wait for the shift to change and creep toward the chain.",
           "Вы дожидаетесь смены караула и крадётесь к цепи.",
           stats="52;5001")))

ev(16, 5, 5,
   "\"Harrowmere's green wax,\" Mora says. \"The Baron's riders were asking about a letter like this one. Three of them, with good horses.\"",
   "— Зелёный воск Харроумира, — говорит Мора. — Люди Барона расспрашивали о таком письме. Трое, на хороших конях.",
   ans("Card_tower", "Ask for her protection", "Попросить её защиты",
       res(18, "\"Protection is my trade.\" She lifts the chain and waves you inside.",
           "— Защищать — моё ремесло. — Она поднимает цепь и машет вам: заходи.",
           stats="25;21")),
   ans("Card_letter", "Say it is only a love letter", "Сказать, что это просто любовное письмо",
       res(18, "\"Then whoever wrote it loves you with a lawyer's hand.\" She laughs and lets you in.",
           "— Тогда тот, кто его писал, любит вас почерком стряпчего. — Она смеётся и пропускает вас.",
           stats="1;4001")))

# Caught at the chain: a short battle series before the story goes on.
ev(17, 5, 0,
   "The wardens' dogs catch your scent before you reach the chain. Lanterns swing toward you from the yard.",
   "Собаки стражей чуют вас раньше, чем вы добираетесь до цепи. Со двора к вам качнулись фонари.",
   ans("Card_sword", "Stand and fight", "Стоять и драться",
       res(18, "It is a long, ugly scuffle in the dark. You learn more about fighting than you wanted to.",
           "Это долгая и некрасивая свалка в темноте. Вы узнаёте о драке больше, чем хотели.",
           stats="21;402$25;22$6;13")),
   ans("Card_letter", "Raise the letter and shout your errand", "Поднять письмо и крикнуть, зачем пришли",
       res(16, "\"Hold!\" Mora's voice cuts through the barking. The dogs sit.",
           "— Стоять! — голос Моры перекрывает лай. Собаки садятся.")),
   stats="10;5")

ev(18, 5, 5,
   "Inside the tower it is warm and smells of boot grease. \"The Baron's riders took the Salt Road at noon,\" Mora says. \"Rest here tonight. Tomorrow you will need your legs.\"",
   "В башне тепло и пахнет сапожной ваксой. — Люди Барона ушли по Соляному тракту в полдень, — говорит Мора. — Ночуй здесь. Завтра тебе понадобятся ноги.",
   ans("Card_sword", "Ask her to teach you the sword", "Попросить научить бою на мечах",
       res(19, "\"One lesson tonight. More if you live.\"", "— Один урок сегодня. Остальные — если выживешь.",
           stats="6;13")),
   ans("Card_campfire", "Eat and sleep by the fire", "Поесть и выспаться у огня",
       res(20, "Barley soup, a blanket, and no dreams at all.", "Ячменная похлёбка, одеяло и ни одного сна.",
           stats="48;1005")),
   ans("Card_pass", "Ask for a pass for the road", "Попросить пропуск на дорогу",
       res(20, "\"Trust is earned,\" she says, \"not asked for.\"", "— Доверие заслуживают, — говорит она, — а не выпрашивают.",
           cond="23;2103"),
       res(20, "She writes three lines and stamps them. \"The wardens of the Salt Road will know you now.\"",
           "Она пишет три строки и ставит печать. — Теперь стражи Соляного тракта тебя узнают.",
           cond="22;2103", stats="2;106"),
       cond="4;106"))

ev(19, 5, 5,
   "In the yard Mora hands you a blunt practice sword. \"Feet first. Then the blade. The blade is the least of it.\"",
   "Во дворе Мора протягивает вам тупой учебный меч. — Сначала ноги. Потом клинок. Клинок — это меньшее.",
   ans("Card_sword", "Attack her straight on", "Атаковать в лоб",
       res(20, "You land on your back four times. The fifth time you land on your feet.",
           "Четыре раза вы оказываетесь на спине. На пятый — на ногах.",
           stats="1;-1001$6;13")),
   ans("Card_shield", "Watch her feet and wait", "Следить за её ногами и ждать",
       res(20, "\"Good,\" says Mora, and for her that is a speech.", "— Хорошо, — говорит Мора, и для неё это целая речь.",
           stats="6;13$25;21")))

ev(20, 5, 1,
   "Before sleep you take out the letter. The green wax has cracked a little, but the seal holds. Beyond the window the Salt Road runs on into the dark.",
   "Перед сном вы достаёте письмо. Зелёный воск немного треснул, но печать держится. За окном Соляной тракт уходит во тьму.",
   ans("Card_letter", "Sleep with the letter under your pillow", "Уснуть, положив письмо под подушку",
       res(21, "Tomorrow, the Salt Road.", "Завтра — Соляной тракт.",
           stats="35;1$36;2$9;7$61")),
   ans("Card_stars", "Count the stars until sleep comes", "Считать звёзды, пока не придёт сон",
       res(21, "You fall asleep at forty-one.", "Вы засыпаете на сорок первой.",
           stats="35;1$36;2$9;7$1;3001")))
