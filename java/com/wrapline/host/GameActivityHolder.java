package com.wrapline.host;

/**
 * Where the game's Java side finds the activity it runs in. On the desktop the
 * holder starts with a stand-in activity; a device's player puts its own here.
 */
public final class GameActivityHolder {
    private GameActivityHolder() {}

    public static volatile Object currentActivity = new StandInActivity();
}
