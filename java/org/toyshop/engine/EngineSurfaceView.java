package org.toyshop.engine;

import org.toyshop.standin.Calls;

/** Stand-in for the engine's drawing surface: its multi-touch switches. */
public class EngineSurfaceView {
    public static void multitouchon() { Calls.record("org/toyshop/engine/EngineSurfaceView", "multitouchon", "()V"); }
    public static void multitouchoff() { Calls.record("org/toyshop/engine/EngineSurfaceView", "multitouchoff", "()V"); }
}
