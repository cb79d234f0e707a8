"""The fights a location is put together from, each proven on a platform.

A fight is what stands on one platform and the pairs that win it. Positions are on the
platform (x across, z away from the character, who stops at z = -3.5); robots stand at
z >= 3.7 facing the character, so a yank has room to gather speed before the blade, and
everything keeps to x from -1.5 to 2.6, the part of the platform a portrait screen shows
past the character's right shoulder. Mirroring a fight about x = 0.7 (the middle of that
band) swaps its sides.

Each object is (kind, name, [x, y, z], turn about y). Kinds: robot, static (a robot that
stays where it stands), armored, boss, saw, bottle, crate, bollard. Each pair is (robot
name, what to yank it into); an armoured robot's pair first takes its shell, once per
armour point the location gives it.
"""

FIGHTS = {
    # One robot, one saw on the right: the first fight of a block.
    "solo": dict(objects=[("robot", "Enemy 1", [0.2, 0, 3.7], 180), ("saw", "Saw 1", [2.2, 0.9, 1.1], -15)],
                 pairs=[("Enemy 1", "Saw 1")]),
    "solo bottle": dict(objects=[("robot", "Enemy 1", [-0.3, 0, 3.7], 180), ("bottle", "Gas Bottle", [1.3, 0, 1.6], 0)],
                        pairs=[("Enemy 1", "Gas Bottle")]),
    "solo crate": dict(objects=[("robot", "Enemy 1", [0.4, 0, 3.7], 180), ("crate", "Crate Box", [-1.2, 0.4, 1.4], 15)],
                       pairs=[("Enemy 1", "Crate Box")]),
    # Two robots between two saws.
    "pair saws": dict(objects=[("robot", "Enemy 1", [-0.4, 0, 3.7], 180), ("robot", "Enemy 2", [1.6, 0, 3.7], 180),
                               ("saw", "Saw 1", [-1.1, 0.9, 1.1], 20), ("saw", "Saw 2", [2.5, 0.9, 1.1], -20)],
                      pairs=[("Enemy 1", "Saw 1"), ("Enemy 2", "Saw 2")]),
    # Two robots, one saw on the left, the nearer robot taken first.
    "pair one saw": dict(objects=[("robot", "Enemy 1", [1.6, 0, 3.9], 180), ("robot", "Enemy 2", [-0.4, 0, 4.2], 180),
                                  ("saw", "Saw 1", [-1.1, 0.9, 1.1], 20)],
                         pairs=[("Enemy 2", "Saw 1"), ("Enemy 1", "Saw 1")]),
    "pair saw bottle": dict(objects=[("robot", "Enemy 1", [-0.5, 0, 3.7], 180), ("robot", "Enemy 2", [1.4, 0, 3.8], 180),
                                     ("saw", "Saw 1", [-1.1, 0.9, 1.1], 20), ("bottle", "Gas Bottle", [2.4, 0, 2.0], 0)],
                            pairs=[("Enemy 1", "Saw 1"), ("Enemy 2", "Gas Bottle")]),
    "pair bottle saw": dict(objects=[("robot", "Enemy 1", [-0.4, 0, 3.7], 180), ("robot", "Enemy 2", [1.6, 0, 3.7], 180),
                                     ("bottle", "Gas Bottle", [-1.2, 0, 1.8], 0), ("saw", "Saw 1", [2.5, 0.9, 1.1], -20)],
                            pairs=[("Enemy 1", "Gas Bottle"), ("Enemy 2", "Saw 1")]),
    "pair crate saw": dict(objects=[("robot", "Enemy 1", [-0.4, 0, 3.7], 180), ("robot", "Enemy 2", [1.6, 0, 3.7], 180),
                                    ("crate", "Crate Box", [-1.2, 0.4, 1.6], 10), ("saw", "Saw 1", [2.5, 0.9, 1.1], -20)],
                           pairs=[("Enemy 1", "Crate Box"), ("Enemy 2", "Saw 1")]),
    "pair mid crate": dict(objects=[("robot", "Enemy 1", [-0.5, 0, 3.7], 180), ("robot", "Enemy 2", [1.6, 0, 3.8], 180),
                                    ("crate", "Crate Box", [0.6, 0.4, 1.4], 25), ("saw", "Saw 1", [2.5, 0.9, 1.1], -20)],
                           pairs=[("Enemy 1", "Crate Box"), ("Enemy 2", "Saw 1")]),
    # A walker and a robot that stays at the back.
    "static saws": dict(objects=[("robot", "Enemy 1", [-0.6, 0, 3.7], 180), ("static", "Static Enemy", [1.0, 0, 4.5], 180),
                                 ("saw", "Saw 1", [-1.1, 0.9, 1.1], 20), ("saw", "Saw 2", [2.5, 0.9, 1.1], -20)],
                        pairs=[("Enemy 1", "Saw 1"), ("Static Enemy", "Saw 2")]),
    "static bottle": dict(objects=[("robot", "Enemy 1", [-0.5, 0, 3.7], 180), ("static", "Static Enemy", [1.8, 0, 4.4], 180),
                                   ("saw", "Saw 1", [-1.1, 0.9, 1.1], 20), ("bottle", "Gas Bottle", [2.5, 0, 2.2], 0)],
                          pairs=[("Enemy 1", "Saw 1"), ("Static Enemy", "Gas Bottle")]),
    # Armour.
    "armored": dict(objects=[("armored", "Armored Enemy", [0.6, 0, 3.7], 180), ("saw", "Saw 1", [2.4, 0.9, 1.1], -20)],
                    pairs=[("Armored Enemy", "Saw 1")]),
    "armored pair": dict(objects=[("armored", "Armored Enemy", [0.6, 0, 3.7], 180), ("robot", "Enemy 1", [-0.6, 0, 3.7], 180),
                                  ("saw", "Saw 1", [-1.1, 0.9, 1.1], 20), ("saw", "Saw 2", [2.5, 0.9, 1.1], -20)],
                         pairs=[("Enemy 1", "Saw 1"), ("Armored Enemy", "Saw 2")]),
    "armored static": dict(objects=[("armored", "Armored Enemy", [0.4, 0, 3.7], 180), ("static", "Static Enemy", [2.0, 0, 4.4], 180),
                                    ("saw", "Saw 1", [-1.1, 0.9, 1.1], 20), ("saw", "Saw 2", [2.5, 0.9, 1.1], -20)],
                           pairs=[("Armored Enemy", "Saw 1"), ("Static Enemy", "Saw 2")]),
    "armored static crate": dict(objects=[("armored", "Armored Enemy", [1.5, 0, 3.7], 180), ("static", "Static Enemy", [-0.2, 0, 4.4], 180),
                                          ("crate", "Crate Box", [-1.1, 0.4, 1.7], 15), ("saw", "Saw 1", [2.5, 0.9, 1.1], -20)],
                                 pairs=[("Armored Enemy", "Saw 1"), ("Static Enemy", "Crate Box")]),
    "armored twins": dict(objects=[("armored", "Armored Enemy 1", [-0.4, 0, 3.7], 180), ("armored", "Armored Enemy 2", [1.6, 0, 3.8], 180),
                                   ("saw", "Saw 1", [-1.1, 0.9, 1.1], 20), ("saw", "Saw 2", [2.5, 0.9, 1.1], -20)],
                          pairs=[("Armored Enemy 1", "Saw 1"), ("Armored Enemy 2", "Saw 2")]),
    # The same robot with the saw nearer the character: a shell of several points takes
    # several ropes, and by then the robot has walked past a saw at the usual place.
    "armored near": dict(objects=[("armored", "Armored Enemy", [1.5, 0, 3.7], 180), ("saw", "Saw 1", [-0.4, 0.9, 0.2], 20)],
                         pairs=[("Armored Enemy", "Saw 1")]),
    # A shelled robot that holds its place at the back.
    "armored guard": dict(objects=[("armored static", "Armored Guard", [0.8, 0, 4.4], 180), ("saw", "Saw 1", [2.4, 0.9, 1.1], -20)],
                          pairs=[("Armored Guard", "Saw 1")]),
    # Only this way round: mirrored, the shell hides the saw once the robot walks up.
    "armored pair near": dict(objects=[("robot", "Enemy 1", [-0.7, 0, 3.7], 180), ("armored", "Armored Enemy", [0.5, 0, 3.7], 180),
                                       ("saw", "Saw 1", [-1.1, 0.9, 1.1], 20), ("saw", "Saw 2", [1.8, 0.9, 0.2], -20)],
                              pairs=[("Enemy 1", "Saw 1"), ("Armored Enemy", "Saw 2")], mirror=False),
    "guard pair": dict(objects=[("robot", "Enemy 1", [-0.6, 0, 3.7], 180), ("armored static", "Armored Guard", [1.2, 0, 4.4], 180),
                                ("saw", "Saw 1", [-1.1, 0.9, 1.1], 20), ("saw", "Saw 2", [2.5, 0.9, 1.1], -20)],
                       pairs=[("Enemy 1", "Saw 1"), ("Armored Guard", "Saw 2")]),
    "guard crate": dict(objects=[("robot", "Enemy 1", [-0.4, 0, 3.7], 180), ("armored static", "Armored Guard", [1.5, 0, 4.4], 180),
                                 ("crate", "Crate Box", [-1.1, 0.4, 1.7], 15), ("saw", "Saw 1", [2.5, 0.9, 1.1], -20)],
                        pairs=[("Enemy 1", "Crate Box"), ("Armored Guard", "Saw 1")]),
    "guard twins": dict(objects=[("armored static", "Armored Guard 1", [-0.4, 0, 4.4], 180),
                                 ("armored static", "Armored Guard 2", [1.6, 0, 4.4], 180),
                                 ("saw", "Saw 1", [-1.1, 0.9, 1.1], 20), ("saw", "Saw 2", [2.5, 0.9, 1.1], -20)],
                        pairs=[("Armored Guard 1", "Saw 1"), ("Armored Guard 2", "Saw 2")]),
    # Three at once.
    "trio saws": dict(objects=[("robot", "Enemy 1", [-0.6, 0, 3.7], 180), ("robot", "Enemy 2", [0.7, 0, 4.2], 180),
                               ("robot", "Enemy 3", [1.9, 0, 3.7], 180),
                               ("saw", "Saw 1", [-1.1, 0.9, 1.1], 20), ("saw", "Saw 2", [2.5, 0.9, 1.1], -20)],
                      pairs=[("Enemy 1", "Saw 1"), ("Enemy 3", "Saw 2"), ("Enemy 2", "Saw 1")]),
    "trio crate": dict(objects=[("robot", "Enemy 1", [-0.6, 0, 3.7], 180), ("robot", "Enemy 2", [0.7, 0, 4.2], 180),
                                ("robot", "Enemy 3", [1.9, 0, 3.7], 180),
                                ("crate", "Crate Box", [-1.2, 0.4, 1.5], 10), ("saw", "Saw 1", [2.5, 0.9, 1.1], -20)],
                       pairs=[("Enemy 1", "Crate Box"), ("Enemy 3", "Saw 1"), ("Enemy 2", "Saw 1")]),
    # The boss between two bollards: two ropes to them and one from spine to head knock it
    # down and drag it; it gets up, and it takes five falls.
    "boss": dict(objects=[("boss", "Boss", [0.6, 0, 4.2], 180), ("bollard", "Bollard BL", [-1.9, 0, 4.2], 0),
                          ("bollard", "Bollard BR", [2.8, 0, 4.2], 0)],
                 pairs=[("Boss", "Bollard BL"), ("Boss", "Bollard BR"), ("Boss", "Head")] * 6,
                 mirror=False),
}
