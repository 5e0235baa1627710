"""Chapter 3, "Quenwick": the second travel map, beyond the bridge gate.
Path 5 is Ysolde's house (events 41-47, with the checkpoint), path 6 the
mill camp where Brannoc is held (48-55), path 7 the city and the Archive
(56-66), which ends the game with one of two finals."""

from storykit import ev, ans, res

ev(41, 8, 3,
   "Ysolde's house is a tower of books with a door in it. Maps hang from the rafters like washing. \"Sit. Eat. Then I'll teach you something useful.\"",
   "Дом Изольды — башня из книг с дверью. Карты висят под стропилами, как бельё. — Садись. Ешь. Потом научу тебя чему-нибудь полезному.",
   ans("Card_stars", "Ask her to teach you the stars", "Попросить научить читать звёзды",
       res(42, "She climbs the ladder to the roof without a word, and you follow.",
           "Она молча поднимается по лестнице на крышу, и вы идёте следом.")),
   ans("Card_letter", "Ask about the Baron", "Спросить о Бароне",
       res(43, "Ysolde puts down her pen.", "Изольда откладывает перо.",
           stats="52;3004")),
   # A restart after a death comes back here.
   stats="29;1$33;3$52;3003", anim=2)

ev(42, 8, 3,
   "On the roof, Ysolde names the stars one by one. \"The Lantern, the Heron, the Plough. Sailors steer by them. So can couriers.\"",
   "На крыше Изольда называет звёзды одну за другой. — Фонарь, Цапля, Плуг. По ним правят моряки. И гонцы могут.",
   ans("Card_stars", "Name them back to her", "Назвать их в ответ",
       res(43, "\"Good. You will not be lost again.\"", "— Хорошо. Больше ты не заблудишься.",
           cond="7;14", stats="9;5$1;3001"),
       res(42, "You confuse the Heron with the Plough. \"Again,\" says Ysolde.",
           "Вы путаете Цаплю с Плугом. — Ещё раз, — говорит Изольда.",
           cond="8;14", stats="6;14")),
   ans("Card_campfire", "Fall asleep on the roof", "Уснуть на крыше",
       res(43, stats="48;1005")))

ev(43, 8, 3,
   "\"Without the charter, Harrowmere's fields are the Baron's by law,\" Ysolde says. \"The Archivist will seal it into the city rolls. After that nobody can touch it, not even him.\"",
   "— Без хартии поля Харроумира по закону принадлежат Барону, — говорит Изольда. — Архивариус впишет её в городские свитки. После этого её никто не тронет, даже он.",
   ans("Card_vale", "Ask her to come with you to the city", "Позвать её с собой в город",
       res(46, "\"I'll meet you at the gate. I have maps to deliver too.\"", "— Встретимся у ворот. Мне тоже нужно отнести карты.",
           stats="52;3005")),
   ans("Card_camp", "Ask about the mill camp", "Спросить о лагере у мельницы",
       res(46, "\"Cutter's camp. Bandits who take the Baron's coin and call it honest work.\"",
           "— Лагерь Резака. Разбойники берут деньги Барона и зовут это честной работой.")))

ev(46, 8, 0,
   "In the night someone tries the shutters. Boots on the gravel, and a glimpse of the Baron's colours.",
   "Ночью кто-то пробует ставни. Сапоги на гравии и мелькнувшие цвета Барона.",
   ans("Card_stranger", "Wake Ysolde", "Разбудить Изольду",
       res(47, "Ysolde is awake already, with a loaded crossbow. The boots go away quickly.",
           "Изольда уже не спит — с заряженным арбалетом. Сапоги быстро удаляются.")),
   ans("Card_sword", "Hold the door with your sword", "Удерживать дверь с мечом",
       res(47, "Someone pushes, you push back, and someone swears and limps away.",
           "Кто-то давит, вы давите в ответ, кто-то ругается и уходит, прихрамывая.",
           stats="1;4001$1;-1001"),
       cond="7;13"),
   ans("Card_book", "Hide the letter among the books", "Спрятать письмо среди книг",
       res(47, "Among ten thousand pages, one more is invisible.", "Среди десяти тысяч страниц ещё одна незаметна.")),
   stats="32;102")

ev(47, 8, 3,
   "By dawn the intruder is gone, leaving a torn glove on the step. \"They know where you are,\" Ysolde says. \"Leave by the back way, and leave today.\"",
   "К рассвету незваный гость исчезает, оставив на крыльце порванную перчатку. — Они знают, где ты, — говорит Изольда. — Уходи чёрным ходом, и сегодня же.",
   ans("Card_road", "Pack your things", "Собрать вещи",
       res(44)))

# A big-card event: Ysolde's parting gift.
ev(44, 8, 0, None, None,
   ans("Card_map", "", "",
       res(45, stats="2;110$19;22")))

ev(45, 7, 3,
   "At the back door Ysolde hands you a lantern of her own, brighter than yours. \"Keep to the roads on my map.\" The Vale below is white with frost.",
   "У чёрного хода Изольда протягивает вам свой фонарь, ярче вашего. — Держись дорог с моей карты. Долина внизу бела от инея.",
   ans("Card_lantern", "Thank her and go", "Поблагодарить и уйти",
       res(45, "\"Thank me at the Archive,\" she says.", "— Поблагодаришь в Архиве, — говорит она.",
           stats="12;7$17;5$34;3$14")),
   ans("Card_map", "Ask her to mark the mill camp", "Попросить отметить лагерь на карте",
       res(45, "She draws a small skull by the river. \"There. Don't go.\"", "Она рисует у реки маленький череп. — Вот. Не ходи.",
           stats="12;7$17;5$34;3$14$1;4001")),
   fx="4")

# Path 6: the mill camp. Losing the last coin here jumps to event 53.
ev(48, 9, 0,
   "Smoke rises from the burned mill. Tents, horses, a cage on a cart, and in the cage Brannoc, singing rude songs at his guards.",
   "Над сгоревшей мельницей поднимается дым. Шатры, кони, клетка на телеге, а в клетке — Браннок, распевающий стражникам непристойные песни.",
   ans("Card_camp", "Sneak closer", "Подкрасться ближе",
       res(49)),
   ans("Card_letter", "Walk in openly, the letter hidden", "Войти открыто, спрятав письмо",
       res(50, "Nobody stops you until somebody does.", "Вас никто не останавливает, пока кто-то не останавливает.")),
   stats="54$55;4", fx="4")

ev(49, 9, 0,
   "Behind the tents a sentry dozes over his crossbow.",
   "За шатрами над арбалетом дремлет часовой.",
   ans("Card_sword", "Knock him out", "Оглушить его",
       res(52, "He folds without a sound. The cage is twenty steps away.", "Он оседает без звука. До клетки двадцать шагов.",
           stats="25;22$1;4001")),
   ans("Card_mist", "Creep past", "Прокрасться мимо",
       res(52, "You pass like a shadow.", "Вы проходите, как тень.", cond="63;22002"),
       res(50, "The sentry opens one eye. \"I know you. The courier who stole a ferry.\"",
           "Часовой открывает один глаз. — А я тебя знаю. Гонец, который угнал паром.",
           cond="62;22001")))

ev(50, 9, 6,
   "A lean man with a scarred lip blocks your way. \"Cutter. This is my camp, courier, and that letter of yours is worth a fortune to the Baron.\"",
   "Дорогу загораживает худой человек со шрамом на губе. — Резак. Это мой лагерь, гонец, а твоё письмо стоит для Барона целое состояние.",
   ans("Card_coin", "Pay him two coins for Brannoc", "Заплатить две монеты за Браннока",
       res(52, "Cutter bites each coin. \"Cheap, for a singer.\"", "Резак пробует каждую монету на зуб. — Дёшево, для певца.",
           stats="1;-2002$10;3")),
   ans("Card_sword", "Challenge him to a duel", "Вызвать его на поединок",
       res(54, "Cutter laughs and calls his friends. So much for a duel.", "Резак смеётся и зовёт приятелей. Вот тебе и поединок.",
           stats="21;403"),
       cond="7;13"),
   ans("Card_cards", "Offer him Pell's marked deck", "Предложить ему краплёную колоду Пэлл",
       res(52, "\"A marked deck!\" Cutter is delighted. \"Take the fat man. This is worth more.\"",
           "— Краплёная колода! — Резак в восторге. — Забирай толстяка. Это стоит дороже.",
           stats="5;108"),
       cond="3;108"),
   stats="52;6001")

ev(52, 9, 6,
   "Cutter swings the cage open. \"Take the fat singer. He eats too much anyway.\"",
   "Резак распахивает клетку. — Забирай толстого певца. Он всё равно слишком много ест.",
   ans("Card_camp", "Help Brannoc down from the cart", "Помочь Бранноку слезть с телеги",
       res(55, "Brannoc climbs down, stiff and grinning.", "Браннок слезает, закостеневший, но ухмыляющийся.",
           stats="38;4007$34;2$52;4003$47;68003")))

ev(53, 9, 6,
   "Cutter laughs at your empty purse. \"A courier with no coin. Then pay another way: carry a message for me. Tell the Archivist that Cutter sends his regards.\"",
   "Резак смеётся над пустым кошельком. — Гонец без гроша. Тогда заплатишь по-другому: передай от меня весточку. Скажи Архивариусу, что Резак шлёт поклон.",
   ans("Card_letter", "Agree", "Согласиться",
       res(55, "He cuts the cage rope himself. \"Don't forget my regards.\"", "Он сам перерезает верёвку клетки. — Не забудь мой поклон.",
           stats="38;4007$34;2$52;4003$25;22$47;68003")),
   ans("Card_sword", "Refuse", "Отказаться",
       res(54, "\"Pity,\" says Cutter, and whistles.", "— Жаль, — говорит Резак и свистит.",
           stats="21;402")))

ev(54, 9, 0,
   "Steel, mud and torchlight. When it is over, the cage door hangs open and Cutter's men are scattered in the snow.",
   "Сталь, грязь и свет факелов. Когда всё кончено, дверца клетки распахнута, а люди Резака разбежались по снегу.",
   ans("Card_run", "Run with Brannoc into the dark", "Бежать с Бранноком в темноту",
       res(55, "You do not stop running until the camp's fires are sparks behind you.",
           "Вы бежите, пока костры лагеря не превращаются позади в искры.",
           stats="38;4007$34;2$52;4003$1;-3001$9;7$47;68003")))

ev(55, 7, 4,
   "Brannoc stretches and grins. \"Tell Pell I'm coming home. And courier, I owe you a game. A fair one, this time.\"",
   "Браннок потягивается и ухмыляется. — Передай Пэлл, что я иду домой. И вот что, гонец: за мной партия. На этот раз честная.",
   ans("Card_inn", "Send him home to Pell", "Отправить его домой к Пэлл",
       res(55, "He limps off toward the bridge, singing.", "Он ковыляет к мосту и поёт.",
           stats="12;7$17;6$1;4002$14")),
   ans("Card_vale", "Ask him the best road into the city", "Спросить, как лучше пройти в город",
       res(55, "\"Through the Tanners' Gate. Nobody looks closely where it stinks.\"",
           "— Через Кожевенные ворота. Там, где воняет, никто не присматривается.",
           stats="12;7$17;6$6;12$14")),
   stats="54$55;5")

# Path 7: the city.
ev(56, 10, 0,
   "Quenwick rises out of the snow: walls, bells, a thousand chimneys. A queue of carts waits at the gate, and among the carts sit three riders in the Baron's colours.",
   "Квенвик поднимается из снега: стены, колокола, тысяча труб. У ворот ждёт вереница телег, а среди телег — трое всадников в цветах Барона.",
   ans("Card_vale", "Join the queue", "Встать в очередь",
       res(57)),
   ans("Card_mud", "Find another way in", "Поискать другой вход",
       res(58)),
   ans("Card_stranger", "Wait for Ysolde", "Дождаться Изольду",
       res(59, "She comes with a cart of maps and a wink for the gate sergeant. You ride in under the vellum.",
           "Она приезжает с телегой карт и подмигивает сержанту у ворот. Вы въезжаете под пергаментами.",
           stats="1;3001"),
       cond="15;4301"),
   stats="10;5", fx="4")

ev(57, 10, 0,
   "The queue moves slowly. One of the riders leans from his saddle and looks straight at you.",
   "Очередь движется медленно. Один из всадников наклоняется в седле и смотрит прямо на вас.",
   ans("Card_shield", "Meet his eyes", "Встретить его взгляд",
       res(60, "\"That's the one!\"", "— Это он!", cond="22;2202"),
       res(59, "He looks away, bored. You are just another courier.", "Он скучающе отводит глаза. Вы просто ещё один гонец.",
           cond="23;2202")),
   ans("Card_candle", "Pray at the gate shrine", "Помолиться у надвратной часовни",
       res(59, "An old priest gives you a candle. \"While it burns, nothing can kill you.\" You almost believe him.",
           "Старый священник даёт вам свечу. — Пока она горит, ничто тебя не убьёт. Вы почти верите.",
           stats="27;1$1;3001")))

ev(58, 10, 0,
   "Behind the tanneries a drain runs under the wall: stinking, iron-barred, just wide enough.",
   "За кожевнями под стеной проходит сток: вонючий, с железной решёткой, но пролезть можно.",
   ans("Card_mud", "Squeeze through", "Протиснуться",
       res(59, "You come out inside the walls smelling like a tannery. Nobody looks at you twice.",
           "Вы выбираетесь за стеной, благоухая кожевней. На вас никто не смотрит дважды.",
           stats="1;-1001$25;23"),
       cond="41;1001"),
   ans("Card_vale", "Go back to the gate", "Вернуться к воротам",
       # Shown only while the queue event still has an answer to offer.
       res(57),
       cond="30;57"))

ev(60, 10, 0,
   "The riders spur their horses through the crowd toward you.",
   "Всадники пришпоривают коней и врезаются в толпу, пробиваясь к вам.",
   ans("Card_sword", "Stand and fight", "Стоять и драться",
       res(59, "You fight in the gateway until the city watch pulls everyone apart.",
           "Вы деретесь в воротах, пока городская стража не растаскивает всех.",
           stats="21;403")),
   ans("Card_run", "Run into the crowd", "Скрыться в толпе",
       res(59, "A market is the best place to lose a horse.", "Рынок — лучшее место, чтобы оторваться от коня.",
           stats="1;-1001")))

ev(59, 12, 3,
   "Inside the walls Ysolde takes your arm. \"The Archive is up the hill. The Baron's steward will be waiting on the steps. He always is.\"",
   "За стенами Изольда берёт вас под руку. — Архив на холме. Управляющий Барона будет ждать на ступенях. Он всегда ждёт.",
   ans("Card_vale", "Walk up the hill", "Подняться на холм",
       res(65)),
   ans("Card_cards", "Stop at a street card game", "Задержаться у уличной игры в карты",
       res(66, "You cannot help yourself.", "Вы не можете удержаться."),
       cond="7;15"))

ev(66, 12, 0,
   "A street sharper runs a game on an upturned barrel. You see the card in his sleeve, because it is the trick Pell taught you.",
   "Уличный шулер ведёт игру на перевёрнутой бочке. Вы видите карту у него в рукаве — это тот самый фокус, которому учила Пэлл.",
   ans("Card_coin", "Beat him at his own trick", "Обыграть его его же фокусом",
       res(65, "You win four coins and the sharper's deep respect.", "Вы выигрываете четыре монеты и глубокое уважение шулера.",
           stats="1;2004$10;3")),
   ans("Card_candle", "Swear off cheating for good", "Навсегда заречься жульничать",
       res(65, "You walk away. Some tricks are better forgotten.", "Вы уходите. Некоторые фокусы лучше забыть.",
           stats="13;15$1;3001")))

ev(65, 12, 0,
   "At the top of the hill the Archive's bell begins to ring for noon. The snow falls thicker.",
   "На вершине холма колокол Архива начинает бить полдень. Снег идёт всё гуще.",
   ans("Card_bell", "Hurry toward the steps", "Поспешить к ступеням",
       res(67, stats="10;5")))

ev(67, 12, 5,
   "Captain Mora is in the square below the Archive, off duty, buying hot chestnuts. \"Courier! Still alive, I see.\"",
   "Капитан Мора стоит на площади под Архивом — не на службе — и покупает горячие каштаны. — Гонец! Гляжу, ещё жив.",
   ans("Card_tower", "Ask her to walk with you to the Archive", "Попросить её проводить вас до Архива",
       res(61, "She falls in beside you, chewing. Whoever waits on the steps will think twice now.",
           "Она пристраивается рядом, жуя. Тот, кто ждёт на ступенях, теперь подумает дважды.",
           stats="1;3001"),
       cond="22;2103"),
   ans("Card_soup", "Share her chestnuts", "Угоститься её каштанами",
       res(61, "Hot, sweet, and burnt on one side. The best thing you have eaten in a week.",
           "Горячие, сладкие и подгоревшие с одного бока. Лучшее, что вы ели за неделю.",
           stats="1;1001")),
   ans("Card_road", "Wave and hurry on", "Помахать и поспешить дальше",
       res(61)))

ev(61, 13, 9,
   "A man in black velvet waits on the Archive steps. \"Steward Quill. A long walk for a piece of paper. The Baron offers a house, a horse and a hundred crowns for it. Or you can go up those steps and make an enemy for life.\"",
   "На ступенях Архива ждёт человек в чёрном бархате. — Управляющий Квилл. Долгий путь ради клочка бумаги. Барон предлагает за него дом, коня и сто крон. Или можешь подняться по ступеням и нажить врага на всю жизнь.",
   ans("Card_letter", "Go up the steps", "Подняться по ступеням",
       res(62, "You walk past him. He does not stop you. Not here, in front of everyone.",
           "Вы проходите мимо. Он не останавливает вас. Не здесь, не на глазах у всех.")),
   ans("Card_coin", "Take the Baron's offer", "Принять предложение Барона",
       res(64)),
   ans("Card_camp", "Give him Cutter's regards", "Передать ему поклон от Резака",
       res(62, "Quill goes pale. Whatever Cutter knows about him, he does not want it said aloud. He steps aside.",
           "Квилл бледнеет. Что бы Резак о нём ни знал, вслух он этого слышать не хочет. Он отступает.",
           stats="1;4002"),
       cond="15;5301"),
   stats="52;9001")

ev(62, 14, 0,
   "The Archive is a hall of shelves that goes up into the dark. An old woman with ink-black fingers holds out her hand. \"The charter of Harrowmere, I presume. You are late, and you are just in time.\"",
   "Архив — зал полок, уходящих во тьму. Старая женщина с чёрными от чернил пальцами протягивает руку. — Хартия Харроумира, полагаю. Вы опоздали, и вы как раз вовремя.",
   ans("Card_letter", "Give her the letter", "Отдать ей письмо",
       res(62, "She breaks the green wax, reads, and smiles. \"Sealed into the rolls. Harrowmere is safe.\"",
           "Она ломает зелёный воск, читает и улыбается. — Вписано в свитки. Харроумир в безопасности.",
           stats="5;101$9;6$9;7$1;4003$45;1")),
   ans("Card_book", "Ask her to read it aloud first", "Попросить сначала прочесть вслух",
       res(62, "\"...and the fields by the water shall be theirs for as long as the river runs.\" She seals it into the rolls.",
           "«...и поля у воды останутся за ними, доколе течёт река». Она вписывает хартию в свитки.",
           stats="5;101$9;6$9;7$1;3002$45;1")),
   stats="27;0$54$55;1")

ev(64, 13, 9,
   "Quill counts out the crowns on the step. \"Burn it here, in the brazier, where I can watch.\"",
   "Квилл отсчитывает кроны прямо на ступенях. — Сожги его здесь, в жаровне, чтобы я видел.",
   ans("Card_fire", "Burn the letter", "Сжечь письмо",
       res(64, "The green wax spits and runs. It is only paper, you tell yourself. It is only paper.",
           "Зелёный воск шипит и стекает. Это просто бумага, говорите вы себе. Просто бумага.",
           stats="5;101$1;2009$1;-4002$45;2")),
   ans("Card_run", "Change your mind and run up the steps", "Передумать и взбежать по ступеням",
       res(62, "A guard's club catches your shoulder, but you reach the door.",
           "Дубинка стражника задевает плечо, но вы добегаете до двери.",
           stats="1;-1002")))


# Path 3 once Brannoc is home again (effect 47 in the rescue).
ev(68, 4, 4,
   "Brannoc is back behind his bar as if he had never left, and Pell is pretending not to watch him. \"The courier!\" he roars. \"Drinks are free. Cards are not.\"",
   "Браннок снова за стойкой, будто и не уезжал, а Пэлл делает вид, что не смотрит на него. — Гонец! — ревёт он. — Выпивка бесплатно. Карты — нет.",
   ans("Card_soup", "Eat and hear the story of your own rescue", "Поесть и послушать историю собственного спасения",
       res(68, "In Brannoc's telling you fought nine bandits and a bear. You do not correct him.",
           "В изложении Браннока вы одолели девятерых разбойников и медведя. Вы его не поправляете.",
           stats="48;1005$14")),
   ans("Card_cards", "Ask for the fair game he owes you", "Попросить обещанную честную партию",
       res(68, "He deals one hand, loses it, and swears he did not let you win.",
           "Он сдаёт одну партию, проигрывает и клянётся, что не поддавался.",
           stats="1;2002$10;3$14")),
   stats="54$55;3")
