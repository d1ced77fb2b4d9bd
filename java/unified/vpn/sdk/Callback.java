package unified.vpn.sdk;

/** One answer of the VPN kit: success with the result, or failure with what went wrong. */
public interface Callback {
    void success(Object result);

    void failure(Object error);
}
