export * from './localStore';
export * from './vocabularyFilterStore';
export * from './vocabularySelectionStore';
export * from './practiceStore';
export * from './voiceStore';
export * from './themeStore';
export * from './pendingThemeSave';
export * from './helpGuideSessionStore';
