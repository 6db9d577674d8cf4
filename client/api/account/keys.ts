export const PREFERENCES_QUERY_KEY = ['preferences'] as const;
export const LEARNING_PROFILES_QUERY_KEY = ['learning-profiles'] as const;
export const ONBOARDING_OPTIONS_QUERY_KEY = ['onboarding', 'options'] as const;
export const NOTIFICATIONS_QUERY_KEY = ['notifications'] as const;
export const CAPTURE_KEYS_QUERY_KEY = ['capture-keys'] as const;
export const SESSIONS_QUERY_KEY = ['sessions'] as const;
export const LOGIN_HISTORY_QUERY_KEY = ['sessions', 'login-history'] as const;
export const LEADERBOARD_QUERY_KEY = ['leaderboard'] as const;
