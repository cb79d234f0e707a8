"""The fights a location is put together from, each proven on a platform at two paces:
tapping as soon as the character stops, and waiting 2.5 s before each pair, as a player
who looks first.

A fight is what stands on one platform and the pairs that win it. Positions are on the
platform (x across, z away from the character, who stops at z = -3.5); robots stand at
z >= 3.7 facing the character and walk at 0.5 u/s, and everything keeps to x from -1.5 to
2.6, the part of the platform a portrait screen shows past the character's right shoulder.
Mirroring a fight about x = 0.7 (the middle of that band) swaps its sides.

What the paced player taught: a walker covers about two units between the pairs of a
paced fight, so hazards stand out at the band's edges about z = 2.4, beside the robots'
way rather than across it, where a robot halfway to the character is still far enough
from the blade for a yank to gather speed. Two walkers a platform at most: a third
reaches the character before its pair comes, so more robots come as ones that hold their
place, behind shells or on more platforms. A shell of several points takes a rope each,
so armoured walkers stay in the early locations (one or two points) and later shells are
worn by robots that hold their place.

Each object is (kind, name, [x, y, z], turn about y). Kinds: robot, static (a robot that
stays where it stands), armored, armored static, boss; saw, bottle, crate, bollard, lamp;
tesla (coil), post (electrified), shock (area), trampoline, pendulum, wheel, catapult, gun
(machine gun), shatter (destructible crate), ball (spiked, rolling). Each pair is (what
the rope's first end goes to, what its second goes to): a robot's name means its spine
("Enemy 1:Head" its head, "Head" the first robot's own head), another name the object or
a part of it ("Pendulum/Controller/Ball"); an armoured robot's pair first takes its
shell, once per armour point the location gives it. Pairs whose robot is already dead
when their turn comes are skipped, so a machine may do a pair's work for a slow player.
"""

FIGHTS = {
    # One robot, one saw on the right: the first fight of a block.
    "solo": dict(objects=[("robot", "Enemy 1", [0.2, 0, 3.7], 180), ("saw", "Saw 1", [2.2, 0.9, 1.1], -15)],
                 pairs=[("Enemy 1", "Saw 1")]),
    "solo bottle": dict(objects=[("robot", "Enemy 1", [-0.3, 0, 3.7], 180), ("bottle", "Gas Bottle", [1.3, 0, 1.6], 0)],
                        pairs=[("Enemy 1", "Gas Bottle")]),
    "solo crate": dict(objects=[("robot", "Enemy 1", [0.4, 0, 3.7], 180), ("crate", "Crate Box", [-1.2, 0.4, 1.4], 15)],
                       pairs=[("Enemy 1", "Crate Box")]),
    # Two robots between two saws at the band's edges.
    "pair saws": dict(objects=[("robot", "Enemy 1", [0.0, 0, 4.3], 180), ("robot", "Enemy 2", [1.2, 0, 3.9], 180),
                               ("saw", "Saw 1", [-1.5, 0.9, 2.4], 20), ("saw", "Saw 2", [2.6, 0.9, 2.4], -20)],
                      pairs=[("Enemy 2", "Saw 2"), ("Enemy 1", "Saw 1")]),
    # Two robots, one saw on the left, the farther robot taken first.
    "pair one saw": dict(objects=[("robot", "Enemy 1", [1.6, 0, 3.9], 180), ("robot", "Enemy 2", [-0.4, 0, 4.2], 180),
                                  ("saw", "Saw 1", [-1.1, 0.9, 1.1], 20)],
                         pairs=[("Enemy 2", "Saw 1"), ("Enemy 1", "Saw 1")]),
    "pair saw bottle": dict(objects=[("robot", "Enemy 1", [0.0, 0, 4.3], 180), ("robot", "Enemy 2", [1.2, 0, 3.9], 180),
                                     ("saw", "Saw 1", [-1.5, 0.9, 2.4], 20), ("bottle", "Gas Bottle", [2.6, 0, 2.6], 0)],
                            pairs=[("Enemy 2", "Gas Bottle"), ("Enemy 1", "Saw 1")]),
    "pair crate saw": dict(objects=[("robot", "Enemy 1", [0.0, 0, 4.3], 180), ("robot", "Enemy 2", [1.2, 0, 3.9], 180),
                                    ("crate", "Crate Box", [-1.5, 0.4, 2.4], 10), ("saw", "Saw 1", [2.6, 0.9, 2.4], -20)],
                           pairs=[("Enemy 2", "Saw 1"), ("Enemy 1", "Crate Box")]),
    # A walker and a robot that stays at the back.
    "static saws": dict(objects=[("robot", "Enemy 1", [-0.6, 0, 3.7], 180), ("static", "Static Enemy", [1.0, 0, 4.5], 180),
                                 ("saw", "Saw 1", [-1.1, 0.9, 1.1], 20), ("saw", "Saw 2", [2.5, 0.9, 1.1], -20)],
                        pairs=[("Enemy 1", "Saw 1"), ("Static Enemy", "Saw 2")]),
    "static bottle": dict(objects=[("robot", "Enemy 1", [-0.5, 0, 3.9], 180), ("static", "Static Enemy", [1.8, 0, 4.4], 180),
                                   ("saw", "Saw 1", [-1.5, 0.9, 2.4], 20), ("bottle", "Gas Bottle", [2.5, 0, 2.2], 0)],
                          pairs=[("Enemy 1", "Saw 1"), ("Static Enemy", "Gas Bottle")]),
    # Two walkers and one that holds its place behind them.
    "trio": dict(objects=[("robot", "Enemy 1", [-0.2, 0, 4.4], 180), ("robot", "Enemy 2", [0.9, 0, 3.8], 180),
                          ("static", "Static Enemy", [0.5, 0, 4.9], 180),
                          ("saw", "Saw 1", [-1.5, 0.9, 2.4], 20), ("saw", "Saw 2", [2.6, 0.9, 2.4], -20)],
                 pairs=[("Enemy 2", "Saw 2"), ("Enemy 1", "Saw 1"), ("Static Enemy", "Saw 2")]),
    # Armour: walkers in shells only while a shell is one or two points.
    "armored": dict(objects=[("armored", "Armored Enemy", [0.6, 0, 4.2], 180), ("saw", "Saw 1", [2.6, 0.9, 2.4], -20)],
                    pairs=[("Armored Enemy", "Saw 1")], mirror=False),
    "armored static": dict(objects=[("armored", "Armored Enemy", [0.4, 0, 3.7], 180), ("static", "Static Enemy", [2.0, 0, 4.4], 180),
                                    ("saw", "Saw 1", [-1.1, 0.9, 1.1], 20), ("saw", "Saw 2", [2.5, 0.9, 1.1], -20)],
                           pairs=[("Armored Enemy", "Saw 1"), ("Static Enemy", "Saw 2")]),
    # A shelled robot that holds its place at the back.
    "armored guard": dict(objects=[("armored static", "Armored Guard", [0.8, 0, 4.4], 180), ("saw", "Saw 1", [2.4, 0.9, 1.1], -20)],
                          pairs=[("Armored Guard", "Saw 1")]),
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
    "guard walker": dict(objects=[("robot", "Enemy 1", [0.2, 0, 4.0], 180), ("armored static", "Armored Guard", [1.4, 0, 4.6], 180),
                                  ("saw", "Saw 1", [-1.5, 0.9, 2.4], 20), ("saw", "Saw 2", [2.6, 0.9, 2.8], -20)],
                         pairs=[("Enemy 1", "Saw 1"), ("Armored Guard", "Saw 2")]),

    # Tesla coils and electrified posts: a robot yanked against one is electrified and dies
    # half a second later; an electric rope from a robot to the coil discharges there.
    "solo tesla": dict(objects=[("robot", "Enemy 1", [0.3, 0, 4.2], 180), ("tesla", "Tesla Coil", [1.9, 0, 2.2], 0)],
                       pairs=[("Enemy 1", "Tesla Coil")]),
    "tesla pair": dict(objects=[("robot", "Enemy 1", [-0.1, 0, 3.9], 180), ("robot", "Enemy 2", [1.3, 0, 4.4], 180),
                                ("tesla", "Tesla Coil", [-1.5, 0, 2.4], 0), ("saw", "Saw 1", [2.6, 0.9, 2.4], -20)],
                       pairs=[("Enemy 1", "Tesla Coil"), ("Enemy 2", "Saw 1")], mirror=False),
    "solo post": dict(objects=[("robot", "Enemy 1", [0.5, 0, 4.2], 180), ("post", "Post", [-1.2, 0, 2.4], 0)],
                      pairs=[("Enemy 1", "Post")]),
    # A shock plate across the farther robot's way: a slow player finds it dead there.
    "shock pair": dict(objects=[("robot", "Enemy 1", [-0.2, 0, 3.8], 180), ("robot", "Enemy 2", [1.2, 0, 4.5], 180),
                                ("shock", "Shock Area", [1.0, 0, 1.4], 0), ("saw", "Saw 1", [-1.5, 0.9, 2.4], 20),
                                ("saw", "Saw 2", [2.6, 0.9, 2.4], -20)],
                       pairs=[("Enemy 1", "Saw 1"), ("Enemy 2", "Saw 2")]),
    # Trampolines launch what lands on them.
    "solo trampoline": dict(objects=[("robot", "Enemy 1", [0.7, 0, 4.0], 180), ("trampoline", "Trampoline", [-0.9, 0, 1.6], 0)],
                            pairs=[("Enemy 1", "Trampoline")]),
    "trampoline pair": dict(objects=[("robot", "Enemy 1", [0.9, 0, 3.9], 180), ("static", "Static Enemy", [-0.4, 0, 4.6], 180),
                                     ("trampoline", "Trampoline", [-1.2, 0, 2.0], 0), ("post", "Post", [2.5, 0, 2.6], 0)],
                            pairs=[("Enemy 1", "Trampoline"), ("Static Enemy", "Post")]),
    # The pendulum's ball swings across the left of the band.
    "solo pendulum": dict(objects=[("robot", "Enemy 1", [0.3, 0, 4.2], 180), ("pendulum", "Pendulum", [-0.4, 0, 1.6], 0)],
                          pairs=[("Enemy 1", "Pendulum/Controller/Ball")]),
    "pendulum pair": dict(objects=[("robot", "Enemy 1", [0.3, 0, 4.2], 180), ("static", "Static Enemy", [1.6, 0, 4.5], 180),
                                   ("pendulum", "Pendulum", [-0.6, 0, 1.8], 0), ("saw", "Saw 1", [2.6, 0.9, 2.6], -20)],
                          pairs=[("Enemy 1", "Pendulum/Controller/Ball"), ("Static Enemy", "Saw 1")], mirror=False),
    # A crate that bursts under the first living robot thrown at it, unharmed: it stands
    # between a robot that holds its place and the saw, and the yank goes through it.
    "shatter saw": dict(objects=[("static", "Static Enemy", [0.0, 0, 4.3], 180), ("shatter", "Crate", [1.4, 0.45, 3.5], 10),
                                 ("saw", "Saw 1", [2.6, 0.9, 2.6], -20)],
                        pairs=[("Static Enemy", "Saw 1")]),
    "shatter pair": dict(objects=[("robot", "Enemy 1", [-0.6, 0, 4.0], 180), ("static", "Static Enemy", [0.0, 0, 4.6], 180),
                                  ("shatter", "Crate", [1.4, 0.45, 3.7], 10), ("saw", "Saw 1", [-1.5, 0.9, 2.4], 20),
                                  ("saw", "Saw 2", [2.6, 0.9, 2.6], -20)],
                         pairs=[("Enemy 1", "Saw 1"), ("Static Enemy", "Saw 2")]),
    # Spiked balls roll at the character and lose the level on arrival: a rope from one to
    # anything else stops it, so it comes first.
    "balls": dict(objects=[("ball", "Ball 1", [-0.6, 0.5, 3.2], 0), ("ball", "Ball 2", [1.4, 0.5, 4.2], 0),
                           ("robot", "Enemy 1", [0.4, 0, 4.4], 180), ("saw", "Saw 1", [2.6, 0.9, 2.4], -20)],
                  pairs=[("Ball 1", "Ball 2"), ("Enemy 1", "Saw 1")]),
    "ball post": dict(objects=[("ball", "Ball 1", [0.2, 0.5, 3.6], 0), ("robot", "Enemy 1", [1.2, 0, 4.3], 180),
                               ("lamp", "Post", [-1.4, 0, 2.8], 0), ("saw", "Saw 1", [2.6, 0.9, 2.4], -20)],
                      pairs=[("Ball 1", "Post"), ("Enemy 1", "Saw 1")], mirror=False),
    "ball pair": dict(objects=[("ball", "Ball 1", [0.4, 0.5, 3.4], 0), ("robot", "Enemy 1", [-0.6, 0, 4.3], 180),
                               ("robot", "Enemy 2", [1.4, 0, 4.6], 180),
                               ("lamp", "Post", [-1.4, 0, 2.6], 0), ("saw", "Saw 1", [2.6, 0.9, 2.4], -20)],
                      pairs=[("Ball 1", "Post"), ("Enemy 2", "Saw 1"), ("Enemy 1", "Saw 1")], mirror=False),
    # A wheel hopping along the right of the band: roped first, it drops as a body and the
    # rope drags it into the robot.
    "wheel": dict(objects=[("robot", "Enemy 1", [0.0, 0, 4.3], 180), ("wheel", "Wheel", [2.0, 0, 3.0], 0)],
                  pairs=[("Wheel", "Enemy 1")]),
    "wheel pair": dict(objects=[("robot", "Enemy 1", [0.0, 0, 4.3], 180), ("robot", "Enemy 2", [-0.9, 0, 4.6], 180),
                                ("wheel", "Wheel", [2.0, 0, 3.0], 0), ("saw", "Saw 1", [-1.5, 0.9, 2.4], 20)],
                       pairs=[("Wheel", "Enemy 1"), ("Enemy 2", "Saw 1")]),
    # A machine gun firing across the robots' way near the character: what walks into a
    # burst dies there.
    "gun pair": dict(objects=[("gun", "Machine Gun", [2.3, 0, 1.4], -90), ("robot", "Enemy 1", [-0.2, 0, 3.8], 180),
                              ("robot", "Enemy 2", [1.2, 0, 4.4], 180), ("saw", "Saw 1", [-1.5, 1.2, 3.0], 20)],
                     pairs=[("Enemy 1", "Saw 1"), ("Enemy 2", "Saw 1")]),
    "gun guard": dict(objects=[("gun", "Machine Gun", [2.3, 0, 1.4], -90), ("robot", "Enemy 1", [0.4, 0, 4.0], 180),
                               ("static", "Static Enemy", [1.6, 0, 4.5], 180), ("saw", "Saw 1", [-1.5, 0.9, 2.6], 20)],
                      pairs=[("Enemy 1", "Saw 1"), ("Static Enemy", "Saw 1")]),
    # A catapult's shot, roped to a robot, carries it off the platform.
    "catapult": dict(objects=[("catapult", "Catapult", [2.3, 0, 4.6], -90), ("robot", "Enemy 1", [0.2, 0, 3.6], 180)],
                     pairs=[("Enemy 1", "Catapult/Spawn Target/Catapult Core")]),
    "catapult pair": dict(objects=[("catapult", "Catapult", [2.3, 0, 4.6], -90), ("robot", "Enemy 1", [0.2, 0, 3.6], 180),
                                   ("static", "Static Enemy", [-0.8, 0, 4.5], 180), ("saw", "Saw 1", [-1.5, 0.9, 2.4], 20)],
                          pairs=[("Enemy 1", "Catapult/Spawn Target/Catapult Core"), ("Static Enemy", "Saw 1")]),

    # The boss between two saws beside it: each time it is yanked into one it loses a
    # point, falls and gets up again; five points. Later blocks put robots around it.
    "boss": dict(objects=[("boss", "Boss", [0.6, 0, 4.2], 180), ("saw", "Saw 1", [-1.5, 0.9, 4.0], 20),
                          ("saw", "Saw 2", [2.6, 0.9, 4.0], -20)],
                 pairs=[("Boss", "Saw 2"), ("Boss", "Saw 1")] * 6, mirror=False),
    "boss guard": dict(objects=[("boss", "Boss", [0.6, 0, 4.2], 180), ("static", "Static Enemy", [-1.0, 0, 4.6], 180),
                                ("tesla", "Tesla Coil", [-1.6, 0, 2.6], 0), ("saw", "Saw 2", [2.6, 0.9, 4.0], -20)],
                       pairs=[("Boss", "Saw 2")] * 8 + [("Static Enemy", "Tesla Coil")], mirror=False),
    "boss guards": dict(objects=[("boss", "Boss", [0.6, 0, 4.2], 180), ("static", "Static Enemy", [-1.0, 0, 4.6], 180),
                                 ("static", "Static Enemy 2", [0.0, 0, 4.9], 180),
                                 ("tesla", "Tesla Coil", [-1.6, 0, 2.6], 0), ("saw", "Saw 2", [2.6, 0.9, 4.0], -20)],
                        pairs=[("Boss", "Saw 2")] * 8 + [("Static Enemy", "Tesla Coil"), ("Static Enemy 2", "Tesla Coil")],
                        mirror=False),
    "boss tesla": dict(objects=[("boss", "Boss", [0.6, 0, 4.2], 180), ("armored static", "Armored Guard", [-1.0, 0, 4.6], 180),
                                ("tesla", "Tesla Coil", [-1.6, 0, 2.6], 0), ("saw", "Saw 2", [2.6, 0.9, 4.0], -20)],
                        pairs=[("Boss", "Saw 2")] * 8 + [("Armored Guard", "Tesla Coil")], mirror=False),
}
