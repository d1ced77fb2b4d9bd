package com.wrapline.host;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CopyOnWriteArrayList;

/**
 * The activity on the desktop: it knows which other apps count as installed,
 * first from the system property "wrapline.installedPackages" (comma
 * separated), then from setInstalledPackages.
 */
public class StandInActivity {
    private final List<String> installed = new CopyOnWriteArrayList<>();

    public StandInActivity() {
        String listed = System.getProperty("wrapline.installedPackages", "");
        for (String p : listed.split(","))
            if (!p.isBlank()) installed.add(p.trim());
    }

    public void setInstalledPackages(List<String> packages) {
        List<String> copy = new ArrayList<>(packages);
        installed.clear();
        installed.addAll(copy);
    }

    public StandInPackageManager getPackageManager() {
        return new StandInPackageManager(installed);
    }

    @Override
    public String toString() {
        return "StandInActivity" + installed;
    }
}
