package org.toyshop.engine;

/** An engine activity without the full-screen advertisement method. */
public class EngineActivity {}
