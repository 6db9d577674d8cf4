export { LoginScreen, RegisterScreen } from './SignInScreens';
export { PublicLayout } from './PublicLayout';
export { CallbackScreen } from './CallbackScreen';
export { BrandHero, type BrandHeroProps } from './BrandHero';
export { RollingWord, rollingWordBox, type RollingWordProps } from './RollingWord';
export { HangmanWordmark } from './HangmanWordmark';
export { SocialProviderButtons, SOCIAL_PROVIDERS, type SocialProviderButtonsProps } from './SocialProviderButtons';
export { specimensForLocale, type Specimen } from './specimens';
export { useTabletLandscapeLock } from './useTabletLandscapeLock';
