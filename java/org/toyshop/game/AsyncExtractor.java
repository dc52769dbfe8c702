package org.toyshop.game;

/** The expansion-file extractor: asks the library for the key the build agreed on. */
public class AsyncExtractor {
    public static native String getKeyValue();
}
