"""Named places of the house: waypoints, start spots, item spots and the wake-up spots,
in world coordinates from the level design."""

# Standing spots per room, for waypoints given by room only.
ROOM_SPOTS = {
    "F1 hall": (12, 0, 6), "living room": (4, 0, 7), "security room": (19, 0, 4.5), "F2 landing": (12, 4, 8),
    "dining": (13, 0, 21.5), "master bedroom": (5, 4, 7), "F2 north hall": (12, 4, 20), "F3 landing": (11, 8, 6),
    "study": (4, 8, 6), "cellar hall": (17, -5.3, 17), "west attic": (7, 12, 14), "library": (20, 0, 15),
    "guest room": (4, 4, 16), "electric door": (9.5, 8, 13), "cells front": (14, -5.3, 5),
    "electric room": (22, -5.3, 15), "wet room": (20, 4, 10), "kitchen": (4, 0, 14),
    "brothers' bedroom": (20, 8, 14), "pump room": (21.5, -5.3, 7), "laundry": (22, 0, 20.5),
    "F3 storage": (20, 8, 5), "children's room": (18, 4, 16), "east corridor": (20, 0, 10),
    "rubbish room": (10, -5.3, 20), "nursery": (4, 8, 19), "F3 corridor": (12, 8, 18),
    "F1 hall 2": (10, 0, 9),
}

WAYPOINTS = {
    "Bob": ["F1 hall", "living room", "security room", "F2 landing", (5, 0, 15.1), "dining",
            "master bedroom", "F2 north hall", (12, 0, 9), "F3 landing", "study", "cellar hall",
            "west attic", "library", "guest room", "electric door"],
    "Buck": ["F2 landing", "cells front", "electric room", (22.5, 4, 2.2), "wet room", "library", "kitchen",
             "brothers' bedroom", (14, -5.3, 9), "pump room", "laundry", "F3 storage", "children's room",
             "east corridor", "rubbish room", "F3 landing"],
    "Hexala": ["guest room", "F2 north hall", "master bedroom", "dining", (0.8, 4, 22), "nursery", "kitchen",
               "living room", (11, 4, 12), "F3 corridor", "cellar hall", "F1 hall 2", "children's room",
               "F3 storage", "west attic", "library"],
    "Grandpa": [(5, 0, 8), "F1 hall", "kitchen", "F2 landing", (5, 4, 14), "dining", "library", (2.2, 0, 6),
                (20, 0, 10), (20, 0, 5.4)],
}
WAYPOINT_PREFIX = {"Bob": "BobNav", "Buck": "BuckNav", "Hexala": "HexalaNav", "Grandpa": "GrandpaNav"}

START_SPOTS = {
    "BobStartPos": [(9, 12, 9), (14, -5.3, 12), (12, 4, 20), (11, 0, 18)],
    "BuckStartPos": [(17, 4, 6), (22, -5.3, 6), (21, 0, 10), (20, 8, 14)],
    "hexalaStartPos": [(4, 4, 20), (13, -5.3, 16), (20, 0, 15), (20, 8, 5)],
    "granpaStartPos": [(6, 12, 10), (19, -5.3, 14), (5, 4, 14), (5.5, 0, 5)],
}

WAKE_UP = [("PlayerSpawnPosition_1", (5, 8, 20.3), 0), ("PlayerSpawnPosition_2", (4.5, -5.3, 9), 90),
           ("PlayerSpawnPosition_3", (21.3, 0, 21), 180)]

# Item spots of the six sets (§5): code -> world point where the item lies.
SPOTS = {
    "KT": (2.2, 0.95, 23.4), "KU": (2.0, 2.0, 23.6), "KL": (8.2, 0.4, 13.0), "OV": (1.0, 0.5, 22.6),
    "PA": (8.0, 1.2, 23.5), "LM": (0.6, 1.45, 4.0), "LB": (20, 1.6, 17.6), "GS": (27.5, 1.0, 13.5),
    "LA": (23.3, 0.5, 23.2), "VA": (23.4, 1.0, 15.0), "MW": (0.8, 4.3, 10.5), "RU": (4, 3.85, 18),
    "TO": (22.5, 4.05, 0.4), "DU": (12, 4.05, 0.6), "CC": (22.8, 4.5, 17.3), "NH": (12, 4.85, 22.5),
    "SL": (0.5, 11.85, 5.0), "SF": (5, 9.1, 0.5), "TN": (7.7, 9.3, 19), "AC": (9.5, 12.5, 22.5),
    "LO": (5, 12.1, 2.5), "CE": (1, -4.2, 13.2), "C2": (18.5, -4.6, 1.5), "RB": (9, -4.6, 23.2),
    "SH": (-18, 0.8, -8.5), "GR": (4, 1.05, 30), "PI": (16, 0.35, 32.6), "OP": (-14, -0.1, 18.5),
    "CN": (18, -6.6, 50.5),
}

# Drawer codes -> drawer names.
DRAWERS = {
    "KD1": "DrawerKitchen1", "KD2": "DrawerKitchen2", "HC": "DrawerHall", "SD": "DrawerSecurity",
    "LD": "DrawerLibrary", "GT": "DrawerGarage", "MD1": "DrawerMaster1", "MD2": "DrawerMaster2",
    "GD": "DrawerGuest", "CD": "DrawerChild", "SK1": "DrawerStudy1", "SK2": "DrawerStudy2",
    "ND": "DrawerNursery", "BD": "DrawerBrothers",
}

ITEM_COLUMNS = ["redkey", "bluekey", "greenkey", "yellowkey", "goldcoin", "screwdriver", "crowbar", "hammer",
                "handwheel", "doorswitch"]

# Set k: the spot of each column; "KD1 [1_3]" means the drawer with its drawer place.
ITEM_SETS = [
    "GD[1_1] PA AC HC[1_2] VA KD1[1_3] SH CE GS MW",
    "OV SK1[2_1] GS LA SF MD1[2_2] RB SH CC BD[2_3]",
    "SD[3_1] RU OP DU TN KT C2 LM AC ND[3_2]",
    "TO LD[4_1] CD[4_2] GR DU GT[4_3] NH KU RB MD2[4_4]",
    "PI C2 MD1[5_1] SL GR KD2[5_2] LB NH OV SK2[5_3]",
    "BD[6_1] LO KL ND[6_2] CN LA MW GS CE PA",
]

# Drawers: name -> (furniture group, world position of the dresser, yaw facing the room).
DRESSERS = [
    ("KitchenDrawers", (6.5, 0, 12.4), 0, ["DrawerKitchen1", "DrawerKitchen2"]),
    ("HallDresser", (8.5, 0, 2.5), 90, ["DrawerHall"]),
    ("SecurityDesk", (16.5, 0, 5.5), 90, ["DrawerSecurity"]),
    ("LibraryDesk", (18, 0, 14.5), 0, ["DrawerLibrary"]),
    ("GarageBench", (31.5, 0, 8), -90, ["DrawerGarage"]),
    ("MasterDresser", (7.5, 4, 10.5), -90, ["DrawerMaster1", "DrawerMaster2"]),
    ("GuestDresser", (7.5, 4, 22.5), -90, ["DrawerGuest"]),
    ("ChildDresser", (23.5, 4, 13.5), -90, ["DrawerChild"]),
    ("StudyDesk", (4, 8, 9.5), 180, ["DrawerStudy1", "DrawerStudy2"]),
    ("NurseryDresser", (7.5, 8, 17.5), -90, ["DrawerNursery"]),
    ("BrothersDresser", (23.5, 8, 16.5), -90, ["DrawerBrothers"]),
]

LOCKERS = [
    ("LockerLiving", (0.55, 0, 10.5), 90), ("LockerGarage", (31.4, 0, 6.5), -90),
    ("LockerMaster", (0.55, 4, 10.5), 90), ("LockerGuest", (0.55, 4, 13.5), 90),
    ("LockerStudy", (0.55, 8, 8.5), 90), ("LockerBrothers", (23.4, 8, 11.2), -90),
    ("LockerAttic", (10.4, 12, 20), -90),
]
