package com.wrapline.host;

import java.util.List;

/** Answers whether an app is installed the way a device does: a launch intent, or null. */
public class StandInPackageManager {
    private final List<String> installed;

    StandInPackageManager(List<String> installed) {
        this.installed = installed;
    }

    public StandInIntent getLaunchIntentForPackage(String packageName) {
        return installed.contains(packageName) ? new StandInIntent(packageName) : null;
    }
}
