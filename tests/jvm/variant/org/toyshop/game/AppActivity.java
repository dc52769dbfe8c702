package org.toyshop.game;

/** An application activity without any of the methods the library calls. */
public class AppActivity {}
