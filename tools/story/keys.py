"""Texts that are not part of an event: the book's entries, deaths, paths,
endings and the map names. The game's own interface texts are in interface.py."""

ITEMS = {
    101: ("Sealed Letter", "Запечатанное письмо",
          "The charter of Harrowmere under green wax. Whoever holds the fields holds this.",
          "Хартия Харроумира под зелёным воском. У кого она, у того и поля."),
    102: ("Lantern", "Фонарь",
          "A tin lantern from Mother Ash's kitchen. It smells of mutton fat and keeps wolves honest.",
          "Жестяной фонарь с кухни матушки Эш. Пахнет бараньим жиром и держит волков в рамках приличия."),
    103: ("Fish Token", "Жетон-рыбка",
          "Hesk's ferry token, carved from bone. The river remembers who paid.",
          "Паромный жетон Хеска, вырезанный из кости. Река помнит, кто платил."),
    104: ("Rope", "Верёвка",
          "Thirty feet of tarred warden's rope. Has saved more couriers than swords have.",
          "Десять саженей просмолённой верёвки стражи. Спасла больше гонцов, чем мечи."),
    105: ("Wolf Tooth", "Волчий клык",
          "Left on your coat by a she-wolf you set free. The marsh folk call it a promise.",
          "Его оставила на куртке волчица, которую вы освободили. Болотный народ называет это обещанием."),
    106: ("Warden's Pass", "Пропуск стражи",
          "Three lines, a signature and a stamp. Every chain on the Salt Road lifts for it.",
          "Три строки, подпись и печать. Перед ним поднимается любая цепь на Соляном тракте."),
    107: ("Map Fragment", "Обрывок карты",
          "A corner of Ysolde's map: roads the Baron would like forgotten.",
          "Уголок карты Изольды: дороги, которые Барон хотел бы забыть."),
    108: ("Marked Deck", "Краплёная колода",
          "Pell's old deck. Every ace has a thumbnail scratch in the corner.",
          "Старая колода Пэлл. На каждом тузе в уголке царапина от ногтя."),
    109: ("Silver Key", "Серебряный ключ",
          "The bridge-keeper's key, shaped like a heron's beak. It opens the gate on the Stone Bridge.",
          "Ключ смотрителя моста в форме клюва цапли. Открывает ворота на Каменном мосту."),
    110: ("Willow Salve", "Ивовая мазь",
          "Bitter bark boiled in goose fat. Breaks a fever, or at least argues with it.",
          "Горькая кора, вываренная в гусином жире. Сбивает жар или хотя бы спорит с ним."),
}

SKILLS = {
    11: ("Swimming", "Плавание", "You can cross a river without a ferry, if you must.",
         "Вы можете переплыть реку без парома, если придётся."),
    12: ("Haggling", "Торговля", "Never name a price first, and never look at what you want.",
         "Никогда не называй цену первым и не смотри на то, что хочешь."),
    13: ("Swordplay", "Фехтование", "Feet first, then the blade. Captain Mora's lessons, three of them.",
         "Сначала ноги, потом клинок. Уроки капитана Моры, целых три."),
    14: ("Star-Reading", "Чтение звёзд", "The Lantern, the Heron and the Plough show the way home.",
         "Фонарь, Цапля и Плуг показывают дорогу домой."),
    15: ("Card Tricks", "Карточные фокусы", "A card slides from the sleeve. Pell made you promise not to use it on her father.",
         "Карта выскальзывает из рукава. Пэлл взяла с вас слово не пробовать это на её отце."),
}

# name, description, hint (shown for a title not yet earned)
TITLES = {
    1: ("Road-Walker", "Путник", "You left Harrowmere with a letter and a lantern.",
        "Вы покинули Харроумир с письмом и фонарём.",
        "Every road starts at a door.", "Всякая дорога начинается с порога."),
    2: ("Ferryman's Friend", "Друг паромщика", "Old Hesk laughed at your story, and the river remembers.",
        "Старый Хеск смеялся над вашей историей, и река это помнит.",
        "Some fares are paid in laughter.", "Иногда за переправу платят смехом."),
    3: ("Card Sharp", "Картёжник", "You beat Brannoc at his own table. Twice.",
        "Вы дважды обыграли Браннока за его же столом.",
        "The house always wins. Almost.", "Заведение всегда выигрывает. Почти."),
    4: ("Wolf-Friend", "Друг волков", "A she-wolf owes you her life, and the marsh knows it.",
        "Волчица обязана вам жизнью, и болото это знает.",
        "Mercy in the night wood.", "Милосердие в ночном лесу."),
    5: ("Apprentice of Maps", "Ученик картографа", "Ysolde taught you the stars and the patience of ink.",
        "Изольда научила вас звёздам и терпению чернил.",
        "Learn from the woman in grey, more than once.", "Учитесь у женщины в сером, и не один раз."),
    6: ("Keeper of the Charter", "Хранитель хартии", "Harrowmere's fields are safe in the city rolls because of you.",
        "Благодаря вам поля Харроумира навсегда вписаны в городские свитки.",
        "Finish what Mother Ash began.", "Доведите до конца то, что начала матушка Эш."),
    7: ("Unbowed", "Несгибаемый", "Three times the road tried to stop you. Three times you went on.",
        "Трижды дорога пыталась вас остановить. Трижды вы шли дальше.",
        "Walk to the end of every chapter.", "Дойдите до конца каждой главы."),
}

HEROES = {
    1: ("Wren", "Рен", "A courier", "Гонец"),
    2: ("Old Hesk", "Старый Хеск", "An old ferryman", "Старый паромщик"),
    3: ("Ysolde", "Изольда", "The Woman in Grey", "Женщина в сером"),
    4: ("Brannoc", "Браннок", "An innkeeper", "Трактирщик"),
    5: ("Captain Mora", "Капитан Мора", "A warden", "Страж"),
    6: ("Cutter", "Резак", "A bandit", "Разбойник"),
    7: ("Pell", "Пэлл", "A girl with floury hands", "Девушка в муке"),
    8: ("Mother Ash", "Матушка Эш", "An old woman", "Старуха"),
    9: ("Steward Quill", "Управляющий Квилл", "A man in black velvet", "Человек в чёрном бархате"),
}

# HERO_<h>_DESCRIPTION_<d>, added to the book by effect 52 (h*1000+d).
HERO_DESCRIPTIONS = {
    (1, 1): ("A courier of Harrowmere. Nobody watches a courier; that is the point.",
             "Гонец из Харроумира. На гонцов никто не смотрит — в этом и смысл."),
    (2, 1): ("Ferries travellers across the brown river for a coin or a good story.",
             "Перевозит путников через бурую реку за монету или хорошую историю."),
    (2, 2): ("Warned you about the wardens and about Brannoc's cards.",
             "Предупредил вас о стражах и о картах Браннока."),
    (2, 3): ("Poled you down the old ferry road toward the Eel Weir.",
             "Довёз вас по старой паромной дороге до Угриной запруды."),
    (2, 4): ("His wife was a bridge-keeper's daughter. Her father's silver key opens the Stone Bridge.",
             "Его жена была дочерью смотрителя моста. Серебряный ключ её отца открывает Каменный мост."),
    (2, 5): ("Sings badly about eels, and knows it.", "Фальшиво поёт про угрей и прекрасно это знает."),
    (3, 1): ("A woman in a grey cloak who walked out of the marsh mist and back into it.",
             "Женщина в сером плаще, вышедшая из болотного тумана и ушедшая обратно."),
    (3, 2): ("Ysolde, who draws maps for the Archivist of Quenwick.",
             "Изольда, которая рисует карты для Архивариуса Квенвика."),
    (3, 3): ("Lives in a tower of books on the west side of Quenwick Vale.",
             "Живёт в башне из книг на западе Квенвикской долины."),
    (3, 4): ("Knows why the Baron wants the charter, and what the law says about it.",
             "Знает, зачем Барону хартия и что о ней говорит закон."),
    (3, 5): ("Promised to meet you at the city gate.", "Обещала встретить вас у городских ворот."),
    (4, 1): ("Keeps the Drowned Inn. Deals fair, mostly. Loses never.",
             "Держит «Утопленный трактир». Сдаёт честно, почти всегда. Не проигрывает никогда."),
    (4, 2): ("Taken by the Baron's riders for a debt he would not pay.",
             "Увезён людьми Барона за долг, который он отказался платить."),
    (4, 3): ("Freed from Cutter's cage. Owes you a fair game.",
             "Освобождён из клетки Резака. Должен вам честную партию."),
    (5, 1): ("Captain of the wardens' tower on the Salt Road. Honest, if you have a pass.",
             "Капитан башни стражи на Соляном тракте. Честна, если у вас есть пропуск."),
    (5, 2): ("Gave you one sword lesson and a piece of advice: don't be a hero.",
             "Дала вам урок фехтования и совет: не строй из себя героя."),
    (6, 1): ("Runs the bandit camp at the burned mill on the Baron's coin.",
             "Держит разбойничий лагерь у сгоревшей мельницы на деньги Барона."),
    (7, 1): ("Brannoc's daughter. Bakes bread, cheats at cards, and will teach you both.",
             "Дочь Браннока. Печёт хлеб, жульничает в карты и научит вас и тому и другому."),
    (7, 2): ("Keeps the Drowned Inn while her father is gone, with a lantern in the window.",
             "Пока отца нет, держит «Утопленный трактир» и ставит фонарь на окно."),
    (8, 1): ("The elder of Harrowmere, who gave you the charter.",
             "Старейшина Харроумира, вручившая вам хартию."),
    (8, 2): ("Chose you because you always come back.", "Выбрала вас, потому что вы всегда возвращаетесь."),
    (9, 1): ("The Baron's steward, who waits on the Archive steps with a purse.",
             "Управляющий Барона, ждущий на ступенях Архива с кошельком."),
}

DEATH_TEXTS = {
    (1, 1): ("Your wounds were too many for one courier. The letter lies in the road until the rain finds it.",
             "Ран оказалось слишком много для одного гонца. Письмо лежит на дороге, пока его не находит дождь."),
    (1, 2): ("The marsh keeps what it takes. Somewhere under the black water, green wax softens.",
             "Болото не отдаёт взятого. Где-то под чёрной водой размягчается зелёный воск."),
    (1, 3): ("You sit down by the road to rest for a moment, and the moment does not end.",
             "Вы присаживаетесь у дороги на минутку, и эта минута не кончается."),
    (1, 4): ("The crows of the Salt Road are patient birds.", "Вороны Соляного тракта — терпеливые птицы."),
    (3, 1): ("The road is too long and the letter too heavy. You turn back toward Harrowmere, and do not arrive.",
             "Дорога слишком длинна, а письмо слишком тяжело. Вы поворачиваете к Харроумиру и не доходите."),
    (3, 2): ("You stop believing the city exists. Without that, there is no reason to walk.",
             "Вы перестаёте верить, что город существует. А без этого незачем идти."),
    (3, 3): ("You give the letter to the first stranger who asks, and sit in the snow.",
             "Вы отдаёте письмо первому встречному и садитесь в снег."),
}

PATHS = {
    1: ("Harrowmere", "Харроумир"),
    2: ("The Wardens' Tower", "Башня стражи"),
    3: ("The Drowned Inn", "«Утопленный трактир»"),
    4: ("The Old Ferry Road", "Старая паромная дорога"),
    5: ("Ysolde's House", "Дом Изольды"),
    6: ("The Mill Camp", "Лагерь у мельницы"),
    7: ("Quenwick", "Квенвик"),
}

GATES = {
    1: ("The Stone Bridge", "Каменный мост"),
    2: ("The Stone Bridge, Vale side", "Каменный мост, со стороны долины"),
}

CHAPTER_ENDS = {
    1: [("Chapter One: The Sealed Letter.$The marsh is behind you, and the wardens' tower sleeps.",
         "Глава первая: Запечатанное письмо.$Болото позади, и башня стражи спит."),
        ("Somewhere ahead, three riders in the Baron's colours are asking about a letter with green wax.",
         "Где-то впереди трое всадников в цветах Барона расспрашивают о письме с зелёным воском.")],
    2: [("Chapter Two: The Salt Road.$The Stone Bridge is open, and the river road is gone.",
         "Глава вторая: Соляной тракт.$Каменный мост открыт, а паромной дороги больше нет."),
        ("Quenwick Vale lies white under the first frost. The first snow is not far behind it.",
         "Квенвикская долина бела от первого инея. Первый снег уже близко."),
        ("Walk to the gate, and cross.", "Дойдите до ворот и перейдите мост.")],
}

GAME_FINALS = {
    1: ("The Charter Sealed", "Хартия в свитках",
        [("The Archivist's bell rings noon over Quenwick, and Harrowmere's fields are written into the city rolls for as long as the river runs.",
          "Колокол Архива отбивает полдень над Квенвиком, и поля Харроумира вписаны в городские свитки, доколе течёт река."),
         ("The first snow falls that evening. You watch it from the Archive steps, with nothing left to carry.",
          "Вечером выпадает первый снег. Вы смотрите на него со ступеней Архива, и нести больше нечего."),
         ("In spring you walk home along the Salt Road. Every chain lifts for you.",
          "Весной вы идёте домой по Соляному тракту. Перед вами поднимается любая цепь.")]),
    2: ("A Hundred Crowns", "Сто крон",
        [("The charter burns in the steward's brazier. By winter the Baron's fences stand around Harrowmere's fields.",
          "Хартия сгорает в жаровне управляющего. К зиме вокруг полей Харроумира стоят заборы Барона."),
         ("You have a house, a horse and a hundred crowns. You do not go back to the marsh.",
          "У вас есть дом, конь и сто крон. На болота вы не возвращаетесь.")]),
}

FINAL_INFO = {
    1: ("Mother Ash plants barley in the fields by the water, and keeps a candle in the window for you.",
        "Матушка Эш сеет ячмень на полях у воды и ставит для вас свечу на окно."),
    2: ("Mother Ash never speaks your name again.", "Матушка Эш больше никогда не произносит вашего имени."),
    3: ("Old Hesk tells the story of the goat and the reeve's hat to every passenger, and claims it as his own.",
        "Старый Хеск рассказывает историю про козу и шляпу старосты каждому пассажиру и выдаёт её за свою."),
    4: ("Old Hesk still ferries for a coin. The river remembers who paid.",
        "Старый Хеск по-прежнему перевозит за монету. Река помнит, кто платил."),
    5: ("Brannoc is home. The Drowned Inn's cards are fairer now, mostly.",
        "Браннок вернулся домой. Карты в «Утопленном трактире» теперь честнее, почти всегда."),
    6: ("Pell still asks for her deck back, and you still pretend not to hear.",
        "Пэлл всё ещё просит вернуть колоду, а вы всё ещё делаете вид, что не слышите."),
    7: ("Ysolde's new map of the Salt Road hangs in the Archive, with a small courier drawn at the edge.",
        "Новая карта Соляного тракта работы Изольды висит в Архиве, а на краю нарисован маленький гонец."),
    8: ("Captain Mora writes your name in the wardens' book: a friend of the Salt Road.",
        "Капитан Мора вписывает ваше имя в книгу стражи: друг Соляного тракта."),
}

# The names of this story's maps on the opened-paths panel.
MAP_NAMES = {
    "OPENED_PATHS_MAP_1": ("The Salt Road", "Соляной тракт"),
    "OPENED_PATHS_MAP_2": ("Quenwick Vale", "Квенвикская долина"),
}


# The hero's characteristics, named in the hero panel's help note: name, description.
CHARACTERISTICS = {
    1: ("Health", "Здоровье", "How many more blows the road can deal you. At none, the journey ends.",
        "Сколько ещё ударов дороги вы выдержите. Когда не останется ни одного, путь окончен."),
    2: ("Coins", "Монеты", "Silver for tolls, ferries, beds and the odd bribe.",
        "Серебро на пошлины, паромы, ночлег и при случае на взятку."),
    3: ("Hope", "Надежда", "What keeps you walking toward Quenwick. Lose it all and you stop.",
        "То, что ведёт вас к Квенвику. Утратите её совсем, и вы остановитесь."),
    4: ("Renown", "Слава", "What the Salt Road says of you behind your back.",
        "Что говорят о вас за спиной на Соляном тракте."),
}


# The statuses' names in the status list.
STATUS_NAMES = {
    21: ("Wardens' trust", "Доверие стражи"),
    22: ("Notoriety", "Дурная слава"),
    23: ("Fever", "Лихорадка"),
}


def define_keys(text):
    for n, (en, ru, den, dru) in CHARACTERISTICS.items():
        text(f"CHARACTERISTIC_{n}", en, ru)
        text(f"CHARACTERISTIC_{n}_DESCRIPTION", den, dru)
    for n, (en, ru) in STATUS_NAMES.items():
        text(f"STATUS_{n}", en, ru)
    for n, (en, ru, den, dru) in ITEMS.items():
        text(f"ITEM_{n}", en, ru)
        text(f"ITEM_{n}_DESCRIPTION", den, dru)
    for n, (en, ru, den, dru) in SKILLS.items():
        text(f"SKILL_{n}", en, ru)
        text(f"SKILL_{n}_DESCRIPTION", den, dru)
    for n, (en, ru, den, dru, hen, hru) in TITLES.items():
        text(f"TITLE_{n}", en, ru)
        text(f"TITLE_{n}_DESCRIPTION", den, dru)
        text(f"TITLE_{n}_HINT", hen, hru)
    for n, (en, ru, uen, uru) in HEROES.items():
        text(f"HERO_{n}", en, ru)
        text(f"HERO_UNKNOWN_{n}", uen, uru)
    for (h, d), (en, ru) in HERO_DESCRIPTIONS.items():
        text(f"HERO_{h}_DESCRIPTION_{d}", en, ru)
    for (c, n), (en, ru) in DEATH_TEXTS.items():
        text(f"DEATH_TEXT_{c}_{n}", en, ru)
    for n, (en, ru) in PATHS.items():
        text(f"PATH_{n}", en, ru)
    for n, (en, ru) in GATES.items():
        text(f"GATE_{n}", en, ru)
    for n, pages in CHAPTER_ENDS.items():
        for k, (en, ru) in enumerate(pages, start=1):
            text(f"CHAPTER_END_{n}_{k}", en, ru)
    for n, (en, ru, pages) in GAME_FINALS.items():
        text(f"ENDING_{n}", en, ru)
        for k, (pen, pru) in enumerate(pages, start=1):
            text(f"GAME_FINAL_{n}_{k}", pen, pru)
    for n, (en, ru) in FINAL_INFO.items():
        text(f"GAME_FINAL_INFO_{n}", en, ru)
    for key, (en, ru) in MAP_NAMES.items():
        text(key, en, ru)
