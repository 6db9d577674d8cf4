import { isLanguageDetectorLoaded, loadedStopwords, loadedTrigramRanker } from './languageDetector';

/** The answer for a text written in a script none of the supported languages uses. */
export const OTHER_LANGUAGE = 'other';

/** The ten languages a learner can study, with their ISO 639-3 codes for the trigram identifier. */
export const IDENTIFIABLE_LANGUAGES = {
  en: 'eng',
  tr: 'tur',
  de: 'deu',
  es: 'spa',
  fr: 'fra',
  it: 'ita',
  ja: 'jpn',
  pt: 'por',
  ru: 'rus',
  zh: 'cmn',
} as const;

export type IdentifiableLanguage = keyof typeof IDENTIFIABLE_LANGUAGES;

/** Shorter texts give the trigram identifier too little to go on. */
const MIN_IDENTIFIABLE_LENGTH = 12;
/** A runner-up scoring above this share of the best makes the text ambiguous. */
const AMBIGUITY_THRESHOLD = 0.85;
/** Up to this many words, a text whose little words do not settle its language is too short to tell. */
const TOO_SHORT_TO_TELL_WORDS = 8;
const WORD = /\p{L}+(?:['’]\p{L}+)*/gu;
const UNDETERMINED = 'und';

const KANA = /[\u3040-\u30ff]/u;
const HAN = /[\u3400-\u4dbf\u4e00-\u9fff]/u;
const CYRILLIC_LETTER = /(?=\p{L})\p{Script=Cyrillic}/u;
const LATIN_LETTER = /(?=\p{L})\p{Script=Latin}/u;
const ANY_LETTER = /\p{L}/u;

function isIdentifiable(code: string): code is IdentifiableLanguage {
  return Object.hasOwn(IDENTIFIABLE_LANGUAGES, code);
}

function fromIso3(code: string): IdentifiableLanguage | undefined {
  return (Object.keys(IDENTIFIABLE_LANGUAGES) as IdentifiableLanguage[]).find(
    (language) => IDENTIFIABLE_LANGUAGES[language] === code,
  );
}

/**
 * Decides by script alone where the script settles it: kana means Japanese, Han Chinese,
 * Cyrillic Russian, and letters of any other non-Latin script a language we do not support.
 * Latin letters, or no letters at all, leave the decision to the trigram identifier.
 */
export function detectScriptLanguage(
  text: string,
): IdentifiableLanguage | typeof OTHER_LANGUAGE | undefined {
  if (KANA.test(text)) return 'ja';
  if (HAN.test(text)) return 'zh';
  if (CYRILLIC_LETTER.test(text)) return 'ru';
  if (LATIN_LETTER.test(text)) return undefined;
  if (ANY_LETTER.test(text)) return OTHER_LANGUAGE;
  return undefined;
}

type RankedLanguages = Array<[string, number]>;

/**
 * Whether telling this text's language takes the trigram identifier and it is not here yet:
 * a Latin (or letterless) text long enough to identify. Script-decided and short texts are
 * told without it.
 */
export function awaitsLanguageDetector(text: string): boolean {
  if (isLanguageDetectorLoaded()) return false;
  const trimmed = text.trim();
  return trimmed.length >= MIN_IDENTIFIABLE_LENGTH && detectScriptLanguage(trimmed) === undefined;
}

/** Until the identifier is there, a Latin text's language cannot be told (as for a short text). */
function rankLanguages(text: string, only?: string[]): RankedLanguages {
  const trigramRanker = loadedTrigramRanker();
  if (!trigramRanker) return [];
  try {
    return trigramRanker(text, { minLength: MIN_IDENTIFIABLE_LENGTH, ...(only ? { only } : {}) });
  } catch {
    return [];
  }
}

/** How many of the text's words are among a language's commonest words. */
function commonWordCount(words: readonly string[], language: IdentifiableLanguage): number {
  const common = loadedStopwords(IDENTIFIABLE_LANGUAGES[language]);
  return common ? words.filter((word) => common.has(word)).length : 0;
}

/**
 * Which of the learner's own languages the text could be written in although the trigrams guess
 * another (or one outside the ten): one scoring close to the guess, or one whose little words
 * ("the", "was", "der") the text holds most of: more than of the guess's, or, for a text too
 * short to tell, as many.
 */
function ownLanguageItCouldBe(
  text: string,
  ranked: RankedLanguages,
  guessed: IdentifiableLanguage | undefined,
  ownLanguages: readonly IdentifiableLanguage[],
): IdentifiableLanguage | undefined {
  const close = ownLanguages.find((language) =>
    ranked.some(([code, score]) => code === IDENTIFIABLE_LANGUAGES[language] && score > AMBIGUITY_THRESHOLD));
  if (close) return close;
  const words = (text.toLocaleLowerCase().match(WORD) ?? []).map((word) => word.replace('’', "'"));
  const counts = new Map(
    (Object.keys(IDENTIFIABLE_LANGUAGES) as IdentifiableLanguage[]).map((language) => [
      language,
      commonWordCount(words, language),
    ]),
  );
  const most = Math.max(...counts.values());
  const guessedCount = guessed ? (counts.get(guessed) ?? 0) : 0;
  const tooShortToTell = words.length <= TOO_SHORT_TO_TELL_WORDS;
  return ownLanguages.find((language) => {
    const ownCount = counts.get(language) ?? 0;
    return ownCount === most && (ownCount > guessedCount || (tooShortToTell && ownCount === guessedCount));
  });
}

/**
 * The language of a captured text: one of the ten, "other" for a foreign script, or undefined
 * when it cannot be told. A trigram guess outside the ten is undefined, not "other": short
 * English, French or Spanish sentences are routinely taken for a neighbouring language
 * (Scots, Acehnese...), and calling them unsupported would block their lookup.
 * A text that could be written in one of `ownLanguages` is taken as that language: a short
 * English sentence can score French first, and an English learner must not be told the text is
 * French.
 */
export function detectTextLanguage(
  text: string,
  ownLanguages: readonly string[] = [],
): IdentifiableLanguage | typeof OTHER_LANGUAGE | undefined {
  const trimmed = text.trim();
  const byScript = detectScriptLanguage(trimmed);
  if (byScript) return byScript;
  if (trimmed.length < MIN_IDENTIFIABLE_LENGTH) return undefined;
  const ranked = rankLanguages(trimmed);
  const best = ranked[0];
  if (!best || best[0] === UNDETERMINED) return undefined;
  const guessed = fromIso3(best[0]);
  if (guessed && ownLanguages.includes(guessed)) return guessed;
  return ownLanguageItCouldBe(trimmed, ranked, guessed, ownLanguages.filter(isIdentifiable)) ?? guessed;
}

/** Which of the learner's target languages a captured text is in, when that is clear. */
export function detectCaptureLanguage(
  text: string,
  languages: readonly string[],
): string | undefined {
  if (languages.length <= 1) return languages[0];
  const trimmed = text.trim();
  const byScript = detectScriptLanguage(trimmed);
  if (byScript) {
    return byScript !== OTHER_LANGUAGE && languages.includes(byScript) ? byScript : undefined;
  }
  if (trimmed.length < MIN_IDENTIFIABLE_LENGTH) return undefined;
  const codes = [
    ...new Set(languages.filter(isIdentifiable).map((language) => IDENTIFIABLE_LANGUAGES[language])),
  ];
  if (codes.length <= 1) return undefined;
  const [best, runnerUp] = rankLanguages(trimmed, codes);
  if (!best || best[0] === UNDETERMINED) return undefined;
  if (runnerUp && runnerUp[1] > AMBIGUITY_THRESHOLD) return undefined;
  const language = fromIso3(best[0]);
  return language && languages.includes(language) ? language : undefined;
}
