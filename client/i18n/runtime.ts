import i18next, { type FormatterModule, type i18n as I18n, type Resource } from 'i18next';
import { initReactI18next } from 'react-i18next';
import { DEFAULT_NAMESPACE, INTERFACE_LOCALE_FALLBACK, NAMESPACES, type SupportedLanguage } from './languages';
import { useLocaleStore } from './localeStore';
import { readPinnedLanguage } from './pinnedLanguage';
import { resolveAppLocale } from './resolveLocale';
import { formatNumber } from './numbers';
import { loadLanguageTables, type TablePart } from './resources';

/**
 * Every number put into a text ("{{count}} words") is written as the interface language writes
 * figures: "10,000 words", "10.000 Wörter". Other values go in as they are, and so does a number
 * whose placeholder names the format "raw": a count handed on to a nested text
 * (`$t(…, {"count": {{moves, raw}} })`) must stay a number there, which that text then writes.
 */
const figureFormatter: FormatterModule = {
  type: 'formatter',
  init: () => undefined,
  add: () => undefined,
  addCached: () => undefined,
  // Anything else passes through untouched (i18next's type says text, but a missing value must
  // stay undefined for the runtime to treat it as missing).
  format: (value: unknown, format, language) =>
    format === undefined && typeof value === 'number' && Number.isFinite(value) && language ? formatNumber(value, language) : (value as string),
};

export const i18n: I18n = i18next.createInstance();
i18n.use(initReactI18next).use(figureFormatter);
// The page's language tells screen readers how to speak it and picks the right CJK glyphs.
i18n.on('languageChanged', (language) => {
  document.documentElement.lang = language;
});

let starting: Promise<void> | null = null;

/**
 * The page shows one language and falls back to English: only those tables are fetched. When
 * only the shown language's tables fail, the page goes on with the English texts.
 */
async function tablesOfShownLanguages(language: string, part: TablePart): Promise<Resource> {
  const languages = [...new Set([language, INTERFACE_LOCALE_FALLBACK])];
  const outcomes = await Promise.allSettled(languages.map((code) => loadLanguageTables(code, [part])));
  const resources: Resource = {};
  outcomes.forEach((outcome, index) => {
    const code = languages[index] as string;
    if (outcome.status === 'fulfilled') resources[code] = outcome.value;
    else if (code !== INTERFACE_LOCALE_FALLBACK) {
      console.error(`[i18n] texts for "${code}" could not be loaded - showing English`, outcome.reason);
    }
  });
  const english = outcomes[languages.indexOf(INTERFACE_LOCALE_FALLBACK)];
  if (english?.status === 'rejected') throw english.reason;
  return resources;
}

async function start(): Promise<void> {
  const pinned = readPinnedLanguage();
  const resolved = resolveAppLocale(pinned);
  await i18n.init({
    resources: await tablesOfShownLanguages(resolved, 'first'),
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
    // Keys are often built from data (an exercise type, a context code). Without the flat-key
    // fallback a lookup reads only the tables' own entries, so "constructor" finds no text
    // instead of an object's built-in function.
    ignoreJSONStructure: false,
    interpolation: { escapeValue: false, alwaysFormat: true },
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

/**
 * Adds the tables no first screen shows (profile, practices, ...) for the shown language and
 * English; a screen that shows them waits for this before it is drawn, so no key flashes.
 */
export async function loadLaterTexts(): Promise<void> {
  await init();
  const resources = await tablesOfShownLanguages(i18n.language, 'later');
  for (const [code, tables] of Object.entries(resources)) {
    for (const [namespace, table] of Object.entries(tables)) {
      if (!i18n.hasResourceBundle(code, namespace)) i18n.addResourceBundle(code, namespace, table);
    }
  }
}

/** Adds a language's tables before the switch shows it, so no screen flashes message keys. */
async function ensureTables(code: SupportedLanguage): Promise<void> {
  try {
    const tables = await loadLanguageTables(code);
    for (const [namespace, table] of Object.entries(tables)) {
      // A table already in place (added at run time) stays as it is.
      if (!i18n.hasResourceBundle(code, namespace)) i18n.addResourceBundle(code, namespace, table);
    }
  } catch (error: unknown) {
    console.error(`[i18n] texts for "${code}" could not be loaded - showing English`, error);
  }
}

export async function changeLanguage(code: SupportedLanguage): Promise<void> {
  await ensureTables(code);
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
