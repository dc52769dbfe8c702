package org.toyshop.engine;

/** An engine utility without the device-language query. */
public class EngineHelper {}
