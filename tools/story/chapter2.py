"""Chapter 2, "The Salt Road": the first travel map. Path 2 (the tower at
dawn, events 21) sends the hero to the map; path 3 is the Drowned Inn
(events 22-30), path 4 the old ferry road to the Stone Bridge (31-40), which
ends the chapter and opens the gate to Quenwick Vale."""

from storykit import ev, ans, res

# Map 1 opened: paths 3 and 4, road events from pool 5, figure 1, the tower
# flag shown. The same for both answers of event 21.
TO_MAP_1 = "12;3$12;4$24;1$28;1$40;500$39;1$33;1$14"

ev(21, 5, 5,
   "Mora walks you to the door at first light. \"The Salt Road splits below the tower: the Drowned Inn one way, the old ferry road the other. Both reach the Stone Bridge into Quenwick Vale. The Baron's riders took the inn road.\"",
   "На рассвете Мора провожает вас до дверей. — Под башней Соляной тракт расходится: в одну сторону «Утопленный трактир», в другую старая паромная дорога. Обе ведут к Каменному мосту в Квенвикскую долину. Люди Барона поехали через трактир.",
   ans("Card_road", "Thank her and go", "Поблагодарить и уйти",
       res(22, "\"Walk fast,\" she says, \"and don't be a hero.\"", "— Иди быстро, — говорит она, — и не строй из себя героя.",
           stats="52;5002$" + TO_MAP_1)),
   ans("Card_rope", "Ask her for anything useful", "Попросить что-нибудь полезное",
       res(22, "She tosses you a coil of rope. \"Rope has saved more couriers than swords have.\"",
           "Она бросает вам моток верёвки. — Верёвка спасла больше гонцов, чем мечи.",
           stats="2;104$52;5002$" + TO_MAP_1)),
   stats="31;2$54$55;2")

# Path 3: the Drowned Inn.
ev(22, 4, 4,
   "A tall inn leans over a flooded yard. Inside, a broad man polishes a cup that will never be clean. \"Brannoc. A bed is two coins, soup is one, and the cards are free.\"",
   "Высокий трактир кренится над затопленным двором. Внутри широкоплечий мужчина протирает кружку, которая никогда не станет чистой. — Браннок. Постель — две монеты, похлёбка — одна, а карты бесплатно.",
   ans("Card_bed", "Take a bed", "Снять постель",
       res(23, "The sheets smell of river and smoke. You sleep like a stone until noon.",
           "Простыни пахнут рекой и дымом. Вы спите как убитый до полудня.",
           stats="1;-2002$48;1005"),
       cond="41;2001"),
   ans("Card_soup", "Buy a bowl of soup", "Купить миску похлёбки",
       res(23, "The soup is mostly pepper. It is wonderful.", "Похлёбка — почти сплошной перец. Это чудесно.",
           stats="1;-2001$1;1001$10;3"),
       cond="41;2000"),
   # Offered only to a courier who cannot pay for the soup.
   ans("Card_broom", "Sweep the floor for your supper", "Подмести пол за ужин",
       res(23, "You sweep until your arms ache. Brannoc pays a coin and a wink.",
           "Вы метёте, пока не заноют руки. Браннок платит монету и подмигивает.",
           stats="1;2001$10;3"),
       cond="51;222"),
   stats="54$55;3$52;4001")

ev(23, 4, 4,
   "Brannoc shuffles a deck with one hand. \"A game, courier? Closest to twenty-one without going over. Ties go to the house.\"",
   "Браннок тасует колоду одной рукой. — Сыграем, гонец? Кто ближе к двадцати одному, но не больше. Ничья — в пользу заведения.",
   ans("Card_cards", "Play for a coin", "Сыграть на монету",
       res(24, "He deals you two cards, face up, and keeps his own deck close.",
           "Он сдаёт вам две карты рубашкой вниз, а свою колоду держит при себе.",
           stats="1;-2001$56;1$57;211$57;211"),
       cond="41;2000"),
   ans("Card_bed", "Enough cards: sit by the fire", "Хватит карт: сесть у огня",
       res(27, "\"Suit yourself,\" says Brannoc. \"The fire is free too.\"", "— Как знаешь, — говорит Браннок. — Огонь тоже бесплатный.")))

# The card game close to twenty-one: event 24 repeats while the player draws.
ev(24, 4, 4,
   "Your last card is {0}. Your hand comes to {1}. Brannoc waits, smiling.",
   "Последняя карта — {0}. Всего у вас {1}. Браннок ждёт и улыбается.",
   ans("Card_cards", "Draw another card", "Взять ещё карту",
       res(24, stats="57;211"),
       cond="58"),
   ans("Card_shield", "Stand", "Хватит",
       res(25, stats="57;0"),
       cond="58"),
   ans("Card_mud", "Throw your cards down", "Бросить карты",
       res(26),
       cond="59"))

ev(25, 4, 4,
   "Brannoc turns his cards over one by one: {1} against your {0}.",
   "Браннок переворачивает карты одну за другой: {1} против ваших {0}.",
   ans("Card_coin", "See who has won", "Посмотреть, кто выиграл",
       res(23, "Brannoc pushes three coins across the table. \"Beginner's luck. Come back and lose it.\"",
           "Браннок двигает к вам три монеты. — Новичкам везёт. Приходи, проиграешь.",
           cond="58", stats="56;0$1;2003$9;3$1;4001$10;3"),
       res(23, "\"The house thanks you,\" says Brannoc, and your coin vanishes.",
           "— Заведение благодарит, — говорит Браннок, и ваша монета исчезает.",
           cond="59", stats="56;0$1;-3001")))

ev(26, 4, 4,
   "Your last card was {0}, and your hand is {1}. Over twenty-one.",
   "Последняя карта была {0}, а всего у вас {1}. Перебор.",
   ans("Card_coin", "Pay up", "Расплатиться",
       res(23, "Brannoc sweeps your coin away, not unkindly.", "Браннок сгребает вашу монету, без злобы.",
           stats="56;0")))

ev(27, 4, 7,
   "A girl with flour to her elbows sits down beside you. \"I'm Pell. Father cheats, you know. Want to learn how?\"",
   "Рядом садится девушка, перепачканная мукой по локти. — Я Пэлл. Отец жульничает, знаешь ли. Хочешь, научу?",
   ans("Card_cards", "Learn the trick", "Научиться фокусу",
       res(28, "She shows you how a card slides from the sleeve and gives you an old marked deck. \"Don't use it on him.\"",
           "Она показывает, как карта выскальзывает из рукава, и дарит старую краплёную колоду. — Только не на нём.",
           stats="6;15$2;108$52;7001")),
   ans("Card_campfire", "Say you prefer to lose honestly", "Сказать, что лучше проигрывать честно",
       res(28, "\"Then you'll lose a lot,\" Pell says, and brings you bread anyway.",
           "— Тогда проиграешь много, — говорит Пэлл, но всё равно приносит хлеба.",
           stats="52;7001$1;3001")))

# Brannoc is taken: events that name him show Pell until he is freed.
ev(28, 4, 0,
   "Shouts in the yard. Horses. Three riders in the Baron's colours drag Brannoc out into the rain.",
   "Крики во дворе. Кони. Трое всадников в цветах Барона выволакивают Браннока под дождь.",
   ans("Card_sword", "Fight the riders", "Сразиться со всадниками",
       res(29, "You wound one of them, and he wounds you back. They ride off with Brannoc across a saddle.",
           "Вы раните одного, он отвечает тем же. Они увозят Браннока, перекинув через седло.",
           stats="38;4007$25;22$1;-1001$1;4001"),
       cond="7;13"),
   ans("Card_letter", "Hide the letter and watch", "Спрятать письмо и смотреть",
       res(29, "They do not even look at you. They came for him.", "На вас они даже не смотрят. Они приехали за ним.",
           stats="38;4007")),
   ans("Card_cards", "Throw the marked deck in their faces", "Швырнуть им в лица краплёную колоду",
       res(29, "Fifty-two cards and one horse bolting. It is not enough, but it is glorious.",
           "Пятьдесят две карты и один понёсший конь. Этого мало, но как красиво.",
           stats="38;4007$5;108$25;22"),
       cond="3;108"),
   stats="20;2$10;6", fx="1")

ev(29, 4, 4,
   "\"They took him for the debt he wouldn't pay the Baron,\" Pell says, wiping her eyes with a floury hand. \"They'll hold him at the mill camp in the Vale. I'll keep the inn till he's back.\"",
   "— Его забрали за долг, который он не стал платить Барону, — говорит Пэлл, вытирая глаза мучной рукой. — Его будут держать в лагере у мельницы, в долине. Я присмотрю за трактиром, пока он не вернётся.",
   ans("Card_letter", "Promise to bring him back", "Пообещать вернуть его",
       res(30, "Pell nods once, hard. \"The mill camp is past the Stone Bridge. Go by the old ferry road.\"",
           "Пэлл резко кивает. — Лагерь у мельницы за Каменным мостом. Иди старой паромной дорогой.",
           stats="47;30003$52;7002$1;3001$33;4$33;2$12;6$14")),
   ans("Card_road", "Say nothing and leave", "Молча уйти",
       # No text and a trip to the map: the game goes straight to the map.
       res(30, stats="47;30003$52;7002$33;4$33;2$12;6$14")))

# Path 3 after Brannoc was taken starts here (effect 47 above).
ev(30, 4, 7,
   "Pell has hung a lantern in the window for her father. \"Any news? Eat something, at least.\"",
   "Пэлл повесила в окне фонарь для отца. — Есть новости? Поешь хотя бы.",
   ans("Card_soup", "Eat and rest", "Поесть и отдохнуть",
       res(30, "Hot bread and a dry bed. You leave before dawn.", "Горячий хлеб и сухая постель. Вы уходите до рассвета.",
           stats="48;1004$14")),
   ans("Card_coin", "Ask her to teach you to haggle", "Попросить научить торговаться",
       res(30, "\"Never name a price first,\" Pell says. \"And never look at what you want.\"",
           "— Никогда не называй цену первым, — говорит Пэлл. — И не смотри на то, что хочешь.",
           stats="6;12$14")),
   stats="54$55;3")

# Path 4: the old ferry road.
ev(31, 3, 2,
   "Old Hesk waves from his ferry. \"The old road runs along the river to the Stone Bridge. Flooded in places. I'll pole you as far as the Eel Weir.\"",
   "Старый Хеск машет с парома. — Старая дорога идёт вдоль реки до Каменного моста. Местами затоплена. Довезу тебя до Угриной запруды.",
   ans("Card_ferry", "Accept gladly", "С радостью согласиться",
       res(32, "The ferry slides out into the slow water.", "Паром выходит на медленную воду.",
           stats="52;2003")),
   ans("Card_road", "Walk the bank alone", "Идти берегом одному",
       res(39, "Hesk shrugs. \"Mind the herons. They know things.\"", "Хеск пожимает плечами. — Берегись цапель. Они кое-что знают.")),
   stats="54$55;2")

ev(32, 3, 2,
   "On the water Hesk talks about his wife, who was a bridge-keeper's daughter. \"The gate on the Stone Bridge answers to a silver key. Her father had one.\"",
   "На воде Хеск рассказывает о жене — дочери смотрителя моста. — Ворота на Каменном мосту открывает серебряный ключ. У её отца такой был.",
   ans("Card_key", "Ask where the key is now", "Спросить, где теперь ключ",
       res(40, "\"Buried with him, at the weir chapel. Under a yard of water, these days.\"",
           "— Похоронен вместе с ним, у часовни на запруде. Теперь там на сажень воды.",
           stats="52;2004")),
   ans("Card_campfire", "Ask him to sing", "Попросить его спеть",
       res(40, "He sings badly about an eel who loved a king. You both feel better.",
           "Он фальшиво поёт про угря, влюблённого в короля. Обоим становится легче.",
           stats="1;3001")))

ev(39, 2, 0,
   "The bank path is half under water. A grey heron stands on one leg in the middle of it, watching you with a yellow eye.",
   "Береговая тропа наполовину под водой. Посреди неё на одной ноге стоит серая цапля и смотрит на вас жёлтым глазом.",
   ans("Card_heron", "Bow to the heron", "Поклониться цапле",
       res(40, "The heron bows back, or seems to, and flies ahead of you all the way to the weir.",
           "Цапля кланяется в ответ — или так кажется — и летит перед вами до самой запруды.",
           stats="1;3001")),
   ans("Card_reeds", "Wade around it", "Обойти её по воде",
       res(40, "Cold water to the knees. The heron does not move an inch.", "Холодная вода по колено. Цапля не двигается ни на палец.",
           stats="1;-1001")),
   fx="2")

ev(40, 3, 3,
   "At the Eel Weir the grey woman from the marsh sits on a milestone, drawing the river on a sheet of vellum. \"You lived,\" she says. \"Good. I hate wasted ink.\"",
   "У Угриной запруды на верстовом камне сидит женщина в сером и рисует реку на листе пергамента. — Жив, — говорит она. — Хорошо. Не люблю тратить чернила зря.",
   ans("Card_stranger", "Ask her name", "Спросить её имя",
       res(33, "\"Ysolde. I draw maps for the Archivist of Quenwick.\"", "— Изольда. Я рисую карты для Архивариуса Квенвика.",
           stats="64;301$53;3001$52;3002")),
   ans("Card_map", "Ask what she is drawing", "Спросить, что она рисует",
       res(33, "\"The roads the Baron wants forgotten.\" She tears off a corner of the map and gives it to you. \"Ysolde, by the way.\"",
           "— Дороги, которые Барон хочет забыть. — Она отрывает уголок карты и отдаёт вам. — Кстати, я Изольда.",
           stats="2;107$64;301$53;3001$52;3002")),
   stats="52;2005")

ev(33, 3, 3,
   "\"The weir chapel is flooded,\" Ysolde says. \"The bridge-keeper's grave is under a yard of water, and the key with it. Can you swim?\"",
   "— Часовня на запруде затоплена, — говорит Изольда. — Могила смотрителя под саженью воды, и ключ вместе с ней. Плавать умеешь?",
   ans("Card_swim", "Dive for the key", "Нырнуть за ключом",
       res(36, "In the green dark you find the stone, and under it a small silver key.",
           "В зелёной темноте вы находите плиту, а под ней — маленький серебряный ключ.",
           stats="2;109$1;-1001"),
       cond="7;11"),
   ans("Card_rope", "Climb down the sluice on your rope", "Спуститься по шлюзу на верёвке",
       res(36, "The rope holds. The key is where Hesk said. The rope stays behind, tangled on the grave.",
           "Верёвка выдерживает. Ключ там, где говорил Хеск. Верёвка остаётся внизу, запутавшись в надгробии.",
           stats="2;109$5;104"),
       cond="3;104"),
   ans("Card_mist", "Look for another way", "Поискать другой путь",
       res(35)))

ev(35, 3, 0,
   "Behind the chapel a rotten sluice gate holds back the water. Break it, and the weir drains. Break it, and the fields below will flood.",
   "За часовней гнилой шлюз сдерживает воду. Сломай его — и запруда обмелеет. Сломай его — и нижние поля затопит.",
   ans("Card_sword", "Break the sluice", "Сломать шлюз",
       res(36, "The water roars away. You find the key in the mud. Down the valley, a farmer shouts and shouts.",
           "Вода с рёвом уходит. Вы находите ключ в иле. Внизу, в долине, кричит и кричит фермер.",
           stats="2;109$25;22$1;-3001")),
   ans("Card_stranger", "Wait for Ysolde", "Дождаться Изольду",
       res(36, "Ysolde comes back with a boathook and fishes the key out on the first try. \"Maps teach patience.\"",
           "Изольда возвращается с багром и с первой попытки выуживает ключ. — Карты учат терпению.",
           stats="2;109$9;5")))

ev(36, 2, 0,
   "The river mist gets into your bones. By evening you are shivering, and the road ahead swims.",
   "Речной туман пробирает до костей. К вечеру вас бьёт озноб, а дорога плывёт перед глазами.",
   ans("Card_salve", "Take the willow salve", "Принять ивовую мазь",
       res(37, "Bitter as regret, but the fever breaks by morning.", "Горько, как сожаление, но к утру жар спадает.",
           stats="5;110$26;23"),
       cond="3;110"),
   ans("Card_road", "Walk it off", "Расходиться",
       res(37, "You walk it off, mostly. The rest of it walks with you.", "Вы почти расхаживаетесь. Остальное идёт рядом с вами.",
           cond="60;23001", stats="19;23"),
       res(37, "Every step is heavier. The fever is winning.", "Каждый шаг тяжелее прежнего. Жар побеждает.",
           cond="63;23001#62;23001", stats="25;23$1;-1001")),
   ans("Card_stars", "Ask Ysolde to find a healer's house by the stars", "Попросить Изольду найти дом лекаря по звёздам",
       res(37, "She reads the sky, and at midnight you knock on a herbwife's door.",
           "Она читает небо, и в полночь вы стучите в дверь травницы.",
           stats="26;23$48;1004$6;14")),
   stats="25;23", fx="2")

ev(37, 11, 0,
   "The Stone Bridge spans the gorge in one grey leap. Its gate is shut with an iron lock shaped like a heron.",
   "Каменный мост перекинут через ущелье одним серым прыжком. Его ворота заперты железным замком в виде цапли.",
   ans("Card_key", "Open the lock with the silver key", "Открыть замок серебряным ключом",
       res(38, "The heron's beak turns with a sigh. The gate swings open onto snow.",
           "Клюв цапли поворачивается со вздохом. Ворота распахиваются в снег.",
           stats="43;1$33;5$10;5"),
       cond="3;109"),
   ans("Card_campfire", "Rest before the crossing", "Отдохнуть перед переходом",
       res(37, "You sleep in the lee of the parapet. The wind sings in the lock.",
           "Вы спите под защитой парапета. Ветер поёт в замке.",
           stats="48;1004"),
       cond="41;1000"))

ev(38, 11, 3,
   "Ysolde stops at the crown of the bridge. \"Quenwick Vale. The mill camp is east, my house west, the city straight on. Whatever you choose, choose quickly. Snow is coming.\"",
   "Изольда останавливается на середине моста. — Квенвикская долина. Лагерь у мельницы на востоке, мой дом на западе, город прямо. Что бы ты ни выбрал, выбирай быстро. Идёт снег.",
   ans("Card_vale", "Cross into the Vale", "Перейти в долину",
       res(38, "Behind you the river road is already under water. There is only forward.",
           "Позади паромная дорога уже под водой. Остаётся только вперёд.",
           stats="35;2$12;5$12;6$17;4$9;7$39;2$40;601$61$14")),
   stats="54$55;5", fx="4")
