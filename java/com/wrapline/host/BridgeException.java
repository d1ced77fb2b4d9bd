package com.wrapline.host;

/** A bridge operation that cannot be done; the message is the error text the game sees. */
public final class BridgeException extends Exception {
    private static final long serialVersionUID = 1L;

    public BridgeException(String message) {
        super(message);
    }
}
