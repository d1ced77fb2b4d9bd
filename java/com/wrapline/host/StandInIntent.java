package com.wrapline.host;

/** A launch intent for an installed app. */
public class StandInIntent {
    private final String packageName;

    StandInIntent(String packageName) {
        this.packageName = packageName;
    }

    public String getPackage() {
        return packageName;
    }

    @Override
    public String toString() {
        return "Intent { launch " + packageName + " }";
    }
}
