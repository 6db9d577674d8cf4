export * from './hostBridge';
export * from './detection';
export * from './commands';
export * from './windowHelpers';
export * from './prettyShortcut';
export * from './chromeStore';
export * from './usePointerOverApp';
