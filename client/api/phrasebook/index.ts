export * from './types';
export * from './keys';
export * from './userPhrases';
export * from './phraseLog';
export * from './streamAnalyzePhrase';
export * from './schemas';
