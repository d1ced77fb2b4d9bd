# The game: each folder builds on the engine alone, never on another game
# folder; the same layers on the desktop and the web.
wrapline_layer(levels     DIR game/levels     LAYERS engine)
wrapline_layer(navigation DIR game/navigation LAYERS engine)
wrapline_layer(demo       DIR game/demo       LAYERS engine)
wrapline_layer(ads        DIR game/ads        LAYERS engine)
wrapline_layer(startup    DIR game/startup    LAYERS engine)
wrapline_layer(crossprom  DIR game/crossprom  LAYERS engine)
# src/game/game_types.cpp registers every game folder's classes.
wrapline_layer(game       DIR game FLAT  LAYERS levels navigation demo ads startup crossprom)
