/** The leaderboard is hidden in this client; screens leave its controls out. */
export const LEADERBOARD_VISIBLE = false;

/** Pixels a pressed card sinks onto the page. */
export const CARD_PRESS_DEPTH = 4;
