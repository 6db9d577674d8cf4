export * from './languages';
export * from './pinnedLanguage';
export * from './resolveLocale';
export * from './localeStore';
export * from './resources';
export { changeLanguage, i18n, init, loadLaterTexts, syncLocaleFromStorage } from './runtime';
export * from './numbers';
