export * from './sentChallenges';
export * from './duelRows';
