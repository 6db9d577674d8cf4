import i18next, { type i18n as I18n } from 'i18next';
import { initReactI18next } from 'react-i18next';
import { DEFAULT_NAMESPACE, INTERFACE_LOCALE_FALLBACK, NAMESPACES, type SupportedLanguage } from './languages';
import { useLocaleStore } from './localeStore';
import { readPinnedLanguage } from './pinnedLanguage';
import { resolveAppLocale } from './resolveLocale';
import { MESSAGE_RESOURCES } from './resources';

export const i18n: I18n = i18next.createInstance();
i18n.use(initReactI18next);
// The page's language tells screen readers how to speak it and picks the right CJK glyphs.
i18n.on('languageChanged', (language) => {
  document.documentElement.lang = language;
});

let starting: Promise<void> | null = null;

async function start(): Promise<void> {
  const pinned = readPinnedLanguage();
  const resolved = resolveAppLocale(pinned);
  await i18n.init({
    resources: MESSAGE_RESOURCES,
    lng: resolved,
    fallbackLng: INTERFACE_LOCALE_FALLBACK,
    supportedLngs: false,
    ns: [...NAMESPACES],
    defaultNS: DEFAULT_NAMESPACE,
    fallbackNS: false,
    initAsync: false,
    returnNull: false,
    // An empty text is a real text ("" is shown), not a gap to fill from English.
    returnEmptyString: true,
    interpolation: { escapeValue: false },
    react: { useSuspense: false },
    showSupportNotice: false,
  });
  useLocaleStore.setState({ pinned, resolved });
}

/** Starts the runtime once per page; a failed start is retried by the next call. */
export function init(): Promise<void> {
  if (!starting) {
    starting = start().catch((error: unknown) => {
      starting = null;
      throw error;
    });
  }
  return starting;
}

export async function changeLanguage(code: SupportedLanguage): Promise<void> {
  await i18n.changeLanguage(code);
  useLocaleStore.getState().setResolved(code);
}

/** Follows a language pinned by the other window (the two share local storage). */
export async function syncLocaleFromStorage(): Promise<void> {
  const pinned = readPinnedLanguage();
  const resolved = resolveAppLocale(pinned);
  if (resolved === useLocaleStore.getState().resolved) return;
  useLocaleStore.getState().setPinned(pinned);
  await changeLanguage(resolved);
}
