export * from './types';
export * from './keys';
export * from './spans';
export * from './dialogues';
export * from './schemas';
