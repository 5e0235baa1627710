"""Events that are drawn rather than reached: the roadside excursion of
chapter 1 (type 3, with chained events of type 9), the battles (type 4) and
the road events of the two travel maps (type 5 on the Salt Road, type 6 in
Quenwick Vale)."""

from storykit import ev, ans, res

RANDOM, CHAINED, BATTLE, ROAD_1, ROAD_2 = 3, 9, 4, 5, 6


def road_ev(num, loc, hero, en, ru, *answers, **kw):
    """A road event: it stops the walk on the map, so every result sends the
    hero back there (effect 14), and the walk goes on from where it stopped.
    Without it the story would go on at the event after the last one played."""
    for a in answers:
        for r in a["results"]:
            r["stats"] = f"{r['stats']}$14" if r["stats"] else "14"
    ev(num, loc, hero, en, ru, *answers, **kw)

ev(81, 2, 0,
   "A pedlar with a tray of trinkets walks beside you. \"Ribbons, buttons, willow salve for fevers!\"",
   "Рядом шагает коробейник с лотком безделушек. — Ленты, пуговицы, ивовая мазь от лихорадки!",
   ans("Card_salve", "Buy the willow salve", "Купить ивовую мазь",
       res(0, "A little pot that smells of river bark.", "Маленький горшочек, пахнущий ивовой корой.",
           stats="1;-2001$2;110$10;3"),
       cond="41;2000"),
   ans("Card_coin", "Haggle for the fun of it", "Поторговаться ради удовольствия",
       res(0, "You get him down to half price and buy nothing. He respects you for it.",
           "Вы сбиваете цену вдвое и ничего не покупаете. Он вас за это уважает.",
           stats="6;12")),
   ans("Card_road", "Walk on", "Идти дальше",
       res(0)),
   type=RANDOM)

ev(82, 2, 0,
   "A warden on a lame horse calls to you. \"Courier! Carry a message to the tower for me, will you?\"",
   "Страж на хромой лошади окликает вас. — Гонец! Отнесёшь весточку в башню?",
   ans("Card_letter", "Carry the message", "Отнести весточку",
       res(85, "You tuck the message beside the letter. Couriers always have room for one more.",
           "Вы кладёте записку рядом с письмом. У гонца всегда найдётся место ещё для одной.")),
   ans("Card_road", "Say you are in a hurry", "Сказать, что торопитесь",
       res(0, stats="1;-3001")),
   type=RANDOM)

ev(83, 2, 0,
   "A girl sits crying by a cart with a broken wheel. Her father has gone for help and has not come back.",
   "У телеги со сломанным колесом плачет девочка. Отец ушёл за помощью и не вернулся.",
   ans("Card_rope", "Help her mend the wheel", "Помочь починить колесо",
       res(0, "It takes an hour and all your patience. She waves until you are out of sight.",
           "Это занимает час и всё ваше терпение. Она машет, пока вы не скрываетесь из виду.",
           stats="1;3001$1;4001")),
   ans("Card_coin", "Give her a coin", "Дать ей монету",
       res(0, "She stops crying long enough to bite it, like Hesk does.", "Она перестаёт плакать, чтобы попробовать монету на зуб, как Хеск.",
           stats="1;-2001$1;3002"),
       cond="41;2000"),
   ans("Card_campfire", "Share your bread instead", "Поделиться хлебом",
       res(0, "Empty pockets, full heart.", "Карманы пусты, зато на сердце тепло.", stats="1;3001"),
       cond="18;2000"),
   type=RANDOM)

ev(84, 2, 0,
   "A gambler at a roadside stall shuffles three cups over a pea. \"Find the pea, double your coin!\"",
   "Игрок у придорожного лотка гоняет горошину под тремя напёрстками. — Найди горошину — удвой монету!",
   ans("Card_cup", "Play", "Сыграть",
       res(0, "You see the trick as he does it, and point to the empty cup on purpose. He pays you to keep quiet.",
           "Вы видите фокус, пока он его делает, и нарочно показываете на пустой напёрсток. Он платит вам за молчание.",
           cond="7;15", stats="1;2002"),
       res(0, "The pea is never under the cup you choose. Of course it isn't.",
           "Горошины никогда нет под тем напёрстком, что вы выбираете. Разумеется.",
           cond="8;15", stats="1;-2001"),
       cond="41;2000"),
   ans("Card_cards", "Watch his hands", "Следить за его руками",
       res(86, "His left hand is slow. His right hand is not.", "Левая рука у него медленная. Правая — нет.")),
   type=RANDOM)

ev(85, 2, 0,
   "An hour later the warden's sergeant gallops up, reads the message, and scribbles a few lines on a scrap of parchment. \"Show this at the tower.\"",
   "Через час подскакивает сержант стражи, читает записку и царапает несколько строк на клочке пергамента. — Покажешь в башне.",
   ans("Card_pass", "Thank him", "Поблагодарить",
       res(0, "A warden's pass, signed and sealed.", "Пропуск стражи, подписанный и с печатью.",
           stats="2;106$25;21")),
   type=CHAINED)

ev(86, 2, 0,
   "The gambler notices you watching. \"Sharp eyes. Want to learn the rest?\"",
   "Игрок замечает, что вы следите. — Глаз острый. Хочешь узнать остальное?",
   ans("Card_cards", "Yes", "Да",
       res(0, "Ten minutes of sleeves and thumbs, and you will never trust a card again.",
           "Десять минут рукавов и пальцев — и вы больше никогда не поверите картам.",
           stats="6;15")),
   ans("Card_road", "No, thank you", "Нет, спасибо",
       res(0)),
   type=CHAINED)

# Battles: every one offers at least one safe and one harmful answer.
ev(87, 0, 0,
   "A dog the size of a calf lunges at your legs.",
   "На вас бросается пёс размером с телёнка.",
   ans("Card_soup", "Throw it your bread", "Бросить ему хлеб",
       res(0, "It stops to eat. Dogs are simple.", "Он останавливается поесть. Собаки простые.")),
   ans("Card_sword", "Kick it away", "Отпихнуть его",
       res(0, "It lets go of your boot, and some of your leg.", "Он отпускает сапог — и кусок ноги.", stats="1;-1001")),
   type=BATTLE)

ev(88, 0, 0,
   "A man with a cudgel swings at your head.",
   "Человек с дубинкой замахивается вам в голову.",
   ans("Card_shield", "Duck", "Пригнуться",
       res(0, "The cudgel whistles over you and hits his friend.", "Дубинка свистит над вами и попадает в его приятеля.",
           stats="1;4001")),
   ans("Card_sword", "Block it with your arm", "Закрыться рукой",
       res(0, "Your arm will be purple for a week.", "Рука будет синей неделю.", stats="1;-1001")),
   ans("Card_mud", "Tackle him into the mud", "Повалить его в грязь",
       res(0, "You both go down. Only one of you gets up quickly.", "Вы падаете оба. Быстро поднимается только один.",
           stats="1;-1001$1;4001$6;13")),
   type=BATTLE)

ev(89, 0, 0,
   "Someone grabs at the satchel on your shoulder.",
   "Кто-то хватается за сумку у вас на плече.",
   ans("Card_letter", "Let the satchel go; the letter is in your coat", "Отдать сумку: письмо всё равно под курткой",
       res(0, "He runs off with your spare socks.", "Он убегает с вашими запасными носками.")),
   ans("Card_run", "Wrestle him for it", "Бороться за сумку",
       res(0, "You keep the satchel and lose a tooth.", "Сумка остаётся у вас, зуб — нет.", stats="1;-1001")),
   type=BATTLE)

ev(90, 0, 0,
   "A torch swings at your face, and the night goes orange.",
   "Вам в лицо летит факел, и ночь становится оранжевой.",
   ans("Card_fire", "Roll away", "Откатиться",
       res(0, "You smell singed hair, your own.", "Пахнет палёными волосами. Вашими.")),
   ans("Card_sword", "Grab the torch", "Схватить факел",
       res(0, "You have the torch now. You also have a burn.", "Факел теперь у вас. Как и ожог.", stats="1;-1001$1;4001$6;13")),
   type=BATTLE)

# Road events of the Salt Road map.
road_ev(91, 2, 0,
        "A heron stands in the middle of the road and will not move for you.",
        "Посреди дороги стоит цапля и не собирается уступать.",
        ans("Card_heron", "Bow to it", "Поклониться ей",
            res(0, "It bows back. The marsh folk say that is lucky.", "Она кланяется в ответ. Болотный народ говорит, что это к удаче.",
                stats="1;3001")),
        ans("Card_reeds", "Go around", "Обойти",
            res(0)),
        type=ROAD_1)

road_ev(92, 2, 0,
        "A farmer's cart is stuck axle-deep in the mud, and the farmer is too old to push.",
        "Телега фермера увязла в грязи по ось, а сам фермер слишком стар, чтобы толкать.",
        ans("Card_mud", "Push", "Толкнуть",
            res(0, "The cart comes free with a noise like a kiss. The farmer pays you in apples and a coin.",
                "Телега выходит из грязи со звуком поцелуя. Фермер расплачивается яблоками и монетой.",
                stats="1;-1001$1;2001")),
        ans("Card_road", "Pass by", "Пройти мимо",
            res(0)),
        type=ROAD_1)

road_ev(93, 2, 0,
        "On a milestone someone has scratched a fresh mark: the Baron's riders passed here an hour ago.",
        "На верстовом камне кто-то нацарапал свежую метку: люди Барона проехали здесь час назад.",
        ans("Card_run", "Hurry on", "Поспешить",
            res(0, "You walk until your feet complain.", "Вы идёте, пока ноги не начинают жаловаться.", stats="1;-1001")),
        ans("Card_mist", "Leave the road for a while", "Ненадолго сойти с дороги",
            res(0, "You lose an hour and keep your skin.", "Вы теряете час, зато целы.")),
        type=ROAD_1)

road_ev(97, 2, 5,
        "A warden patrol rides up the road and Captain Mora's sergeant reins in beside you. \"Papers, courier.\"",
        "По дороге едет патруль стражи; сержант капитана Моры придерживает коня рядом с вами. — Бумаги, гонец.",
        ans("Card_pass", "Show the warden's pass", "Показать пропуск стражи",
            res(0, "\"Good road to you, then.\" The patrol rides on.", "— Тогда доброй дороги. — Патруль едет дальше.",
                stats="25;21"),
            cond="3;106"),
        ans("Card_letter", "Answer every question patiently", "Терпеливо ответить на все вопросы",
            res(0, "Half an hour of questions. At the end the sergeant shrugs: the stories about you are exaggerated.",
                "Полчаса вопросов. В конце сержант пожимает плечами: слухи о вас преувеличены.",
                stats="19;22")),
        type=ROAD_1)

# Road events of Quenwick Vale.
road_ev(94, 7, 0,
        "Snow begins to fall on the Vale road, fine and silent.",
        "На дорогу в долине начинает падать снег — мелкий и беззвучный.",
        ans("Card_lantern", "Light your lantern and walk on", "Зажечь фонарь и идти дальше",
            res(0, "The snowflakes turn gold in the lantern light.", "В свете фонаря снежинки становятся золотыми.",
                stats="1;3001")),
        ans("Card_campfire", "Shelter under a hedge", "Переждать под изгородью",
            res(0, stats="48;1003")),
        type=ROAD_2, fx="4")

road_ev(95, 7, 0,
        "A red fox trots beside you for a mile, as if it had business in Quenwick too.",
        "Рыжая лиса милю бежит рядом, будто у неё тоже дела в Квенвике.",
        ans("Card_wolf", "Talk to it", "Заговорить с ней",
            res(0, "It listens politely and leaves at the crossroads.", "Она вежливо слушает и сворачивает на перекрёстке.")),
        ans("Card_road", "Walk faster", "Прибавить шагу",
            res(0)),
        type=ROAD_2, fx="4")

road_ev(96, 7, 0,
        "Two of Cutter's bandits play dice by the road. One of them looks up.",
        "У дороги двое разбойников Резака играют в кости. Один поднимает голову.",
        ans("Card_cup", "Nod and keep walking", "Кивнуть и идти дальше",
            res(0, "He nods back. Bandits have manners, sometimes.", "Он кивает в ответ. У разбойников тоже бывают манеры.",
                cond="23;2202"),
            res(0, "\"Hey, that's the one!\" You lose them in the snow, but not before a stone finds your back.",
                "— Эй, это же тот самый! Вы отрываетесь в снегу, но камень всё-таки попадает в спину.",
                cond="22;2202", stats="1;-1001")),
        ans("Card_run", "Cut across the fields", "Срезать полем",
            res(0, "Cold feet and a clear conscience.", "Ноги замёрзли, зато совесть чиста.")),
        type=ROAD_2, fx="4")

road_ev(98, 7, 0,
        "Half buried in the snow stands a wayside shrine to the saint of travellers, a stub of candle still in its niche.",
        "Наполовину засыпанная снегом, у дороги стоит часовенка святого покровителя путников, в нише — огарок свечи.",
        ans("Card_candle", "Light the candle and rest", "Зажечь свечу и отдохнуть",
            res(0, "The little flame warms your hands and something else besides.", "Огонёк греет руки — и не только руки.",
                stats="48;1005$1;3001")),
        ans("Card_road", "Walk on before the snow gets deeper", "Идти дальше, пока снег не стал глубже",
            res(0)),
        type=ROAD_2, fx="4")
