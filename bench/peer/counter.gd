# One every-frame hook, as a hooked object of ours has.
extends Node

var frames = 0

func _process(_delta):
	frames += 1
