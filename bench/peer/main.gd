# Builds one of the benchmark's worlds, lets it settle, then times FRAMES
# frames and prints "MODE us_per_frame X". Modes:
#   empty        nothing but this node
#   hooked N     N nodes, each with an every-frame hook
#   level        the level-sized physics world: 20 static boxes, 10 box
#                triggers, a kinematic hand sphere moved on a circle, 6
#                kinematic rope capsules following it; enter/leave counted
extends Node

const WARM_UP = 200
const ANCHOR = Vector3(-6, 5, 0)
const HAND_RADIUS = 0.45
const ROPE_RADIUS = 0.08
const PIECE_LENGTH = 1.0
const PIECES = 6

var mode = "empty"
var frames = 10000
var frame = 0
var tick = 0
var started = 0
var events = 0
var hand = null
var pieces = []

func _ready():
	var args = Array(OS.get_cmdline_args())
	# The engine hands over the "--" that ends its own options.
	if args.has("--"):
		args = args.slice(args.find("--") + 1, args.size() - 1)
	if args.size() > 0:
		mode = args[0]
	if args.size() > 1:
		frames = int(args[1])
	if mode == "hooked":
		var count = 1000
		if args.size() > 2:
			count = int(args[2])
		var script = load("res://counter.gd")
		for i in range(count):
			var n = Node.new()
			n.set_script(script)
			add_child(n)
	elif mode == "level":
		build_level()
	elif mode != "empty":
		print("unknown mode ", mode)
		get_tree().quit(2)

func box_shape(half):
	var shape = CollisionShape.new()
	var box = BoxShape.new()
	box.extents = Vector3(half, half, half)
	shape.shape = box
	return shape

func build_level():
	for i in range(20):
		var body = StaticBody.new()
		body.collision_layer = 1
		body.collision_mask = 0
		body.translation = Vector3(-5.0 + (i % 5) * 2.5, -4.0 + (i / 5) * 2.5, 0)
		body.add_child(box_shape(0.6))
		add_child(body)
	for i in range(10):
		var area = Area.new()
		var a = i * 2 * PI / 10
		area.translation = Vector3(3 * cos(a), 3 * sin(a), 0)
		area.collision_layer = 2
		area.collision_mask = 4 | 8
		area.monitorable = false
		area.add_child(box_shape(0.4))
		area.connect("body_entered", self, "_on_event")
		area.connect("body_exited", self, "_on_event")
		add_child(area)
	hand = KinematicBody.new()
	hand.collision_layer = 4
	hand.collision_mask = 1
	var sphere = CollisionShape.new()
	sphere.shape = SphereShape.new()
	sphere.shape.radius = HAND_RADIUS
	hand.add_child(sphere)
	# The hand's own contacts with the boxes, begin and end.
	var probe = Area.new()
	probe.collision_layer = 0
	probe.collision_mask = 1
	probe.monitorable = false
	var probe_shape = CollisionShape.new()
	probe_shape.shape = sphere.shape
	probe.add_child(probe_shape)
	probe.connect("body_entered", self, "_on_event")
	probe.connect("body_exited", self, "_on_event")
	hand.add_child(probe)
	add_child(hand)
	for i in range(PIECES):
		var piece = KinematicBody.new()
		piece.collision_layer = 8
		piece.collision_mask = 1
		var capsule = CollisionShape.new()
		capsule.shape = CapsuleShape.new()
		capsule.shape.radius = ROPE_RADIUS
		capsule.shape.height = PIECE_LENGTH - 2 * ROPE_RADIUS
		# The engine's capsule lies along z; ours along x.
		capsule.rotation = Vector3(0, PI / 2, 0)
		piece.add_child(capsule)
		add_child(piece)
		pieces.append(piece)
	move_level()

func _on_event(_body):
	events += 1

# The same moves as the benchmark world of ours, tick by tick.
func move_level():
	var a = tick * 0.05
	var at = Vector3(3 * cos(a), 3 * sin(a), 0)
	hand.global_transform = Transform(Basis(), at)
	var d = (at - ANCHOR).normalized()
	var turn = Basis(Vector3(0, 0, 1), atan2(d.y, d.x))
	for i in range(PIECES):
		pieces[i].global_transform = Transform(turn, ANCHOR + d * (PIECE_LENGTH * (i + 0.5) * 1.3))

func _physics_process(_delta):
	if hand != null:
		tick += 1
		move_level()

func _process(_delta):
	frame += 1
	if frame == WARM_UP:
		started = OS.get_ticks_usec()
	elif frame == WARM_UP + frames:
		var elapsed = OS.get_ticks_usec() - started
		print(mode, " us_per_frame ", float(elapsed) / frames, " events ", events)
		get_tree().quit()
