package com.myplugin;

import java.io.IOException;
import java.net.URI;
import java.net.http.HttpClient;
import java.net.http.HttpRequest;
import java.net.http.HttpResponse;
import java.nio.file.Files;
import java.nio.file.Path;
import java.time.Duration;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;

/**
 * The game's remote configuration: a flat JSON object keyed by slot name, read
 * from a file or fetched from an http(s) address, answered as the 26 texts in
 * slot order.
 */
final class RemoteConfig {
    private RemoteConfig() {}

    static final List<String> SLOTS = List.of(
            "IronAds", "ZovilId", "ZovilBannerId", "PreLoad", "PostLoad",
            "GoogleBanner1", "GoogleInter1", "GoogleRewad1", "GoogleAppOpen", "GoogleRecatengle",
            "GoogleBanner2", "GoogleInter2", "GoogleRewad2", "GoogleAppOpen2", "GoogleRecatengle2",
            "OnVpn", "ServerCallFalse", "ServerCallTrue", "AppOpenStetush", "AdsPerameter",
            "InterTimer", "PrivacyPolicy", "RewardsPanel", "SkinPanel", "SpinAndWin", "UltimateOffer");

    static List<String> fetch(String location) throws IOException {
        if (location == null || location.isEmpty()) throw new IOException("no remote configuration location is set");
        String body = isAddress(location) ? download(location) : read(location);
        Map<String, String> values;
        try {
            values = FlatJson.parseObject(body);
        } catch (IOException e) {
            throw new IOException("remote configuration " + location + ": " + e.getMessage());
        }
        List<String> out = new ArrayList<>(SLOTS.size());
        for (String slot : SLOTS) {
            String v = values.get(slot);
            if (v == null) throw new IOException("remote configuration " + location + " has no " + slot);
            out.add(v);
        }
        return out;
    }

    private static boolean isAddress(String location) {
        return location.startsWith("https://") || location.startsWith("http://");
    }

    // As the game's own files: a FIFO or a device would block or never end.
    private static final long LARGEST_FILE = 1 << 20;

    private static String read(String path) throws IOException {
        try {
            Path file = Path.of(path);
            if (!Files.isRegularFile(file))
                throw new IOException(Files.isDirectory(file) ? "a folder, not a file" : "not a regular file");
            if (Files.size(file) > LARGEST_FILE) throw new IOException("bigger than 1 MB");
            return Files.readString(file);
        } catch (IOException | RuntimeException e) {
            throw new IOException("cannot read remote configuration " + path + ": " + e);
        }
    }

    private static String download(String address) throws IOException {
        try {
            HttpClient client = HttpClient.newBuilder().connectTimeout(Duration.ofSeconds(10)).build();
            HttpRequest request = HttpRequest.newBuilder(URI.create(address)).timeout(Duration.ofSeconds(20)).GET().build();
            HttpResponse<String> response = client.send(request, HttpResponse.BodyHandlers.ofString());
            if (response.statusCode() != 200)
                throw new IOException(address + " answered " + response.statusCode());
            return response.body();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            throw new IOException("fetch of " + address + " was interrupted");
        } catch (IOException | RuntimeException e) {
            throw new IOException("cannot fetch remote configuration " + address + ": " + e);
        }
    }
}
