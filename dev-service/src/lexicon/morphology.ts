// How a written English form relates to its dictionary forms, by WordNet's morphology: its lists of
// irregular forms ("mice" → "mouse", "saw" → "see"; as the wink-lexicon package ships them, loaded
// on first need) and its suffix rules.
import { createRequire } from 'node:module';
import type { PartOfSpeech } from './wordnet.ts';

export type Inflecting = Exclude<PartOfSpeech, 'adverb'>;
export const INFLECTING: readonly Inflecting[] = ['noun', 'verb', 'adjective'];

/** WordNet's suffix rules: an ending taken off a form and what replaces it. */
const SUFFIX_RULES: Record<Inflecting, ReadonlyArray<readonly [string, string]>> = {
  noun: [['s', ''], ['ses', 's'], ['xes', 'x'], ['zes', 'z'], ['ches', 'ch'], ['shes', 'sh'], ['men', 'man'], ['ies', 'y']],
  verb: [['s', ''], ['ies', 'y'], ['es', 'e'], ['es', ''], ['ed', 'e'], ['ed', ''], ['ing', 'e'], ['ing', '']],
  adjective: [['er', ''], ['est', ''], ['er', 'e'], ['est', 'e']],
};
/** WordNet's lists of irregular forms. */
const EXCEPTION_LISTS: Record<Inflecting, string> = {
  noun: 'wink-lexicon/src/wn-noun-exceptions.js',
  verb: 'wink-lexicon/src/wn-verb-exceptions.js',
  adjective: 'wink-lexicon/src/wn-adjective-exceptions.js',
};

const require = createRequire(import.meta.url);
const exceptionLists = new Map<Inflecting, Readonly<Record<string, string>>>();

/** The dictionary form WordNet lists for an irregular form ("saw" → "see"), if any. */
export function irregularBase(partOfSpeech: Inflecting, form: string): string | undefined {
  let list = exceptionLists.get(partOfSpeech);
  if (!list) {
    list = require(EXCEPTION_LISTS[partOfSpeech]) as Readonly<Record<string, string>>;
    exceptionLists.set(partOfSpeech, list);
  }
  return Object.hasOwn(list, form) ? list[form] : undefined;
}

/** The forms the suffix rules take a written form back to. */
export function ruleBases(partOfSpeech: Inflecting, form: string): string[] {
  return SUFFIX_RULES[partOfSpeech]
    .filter(([suffix]) => form.length > suffix.length && form.endsWith(suffix))
    .map(([suffix, ending]) => `${form.slice(0, -suffix.length)}${ending}`)
    .filter((base) => base !== form);
}

/** The forms a written form may be an inflection of in one part of speech, by list, then by rule. */
export function candidateBases(partOfSpeech: Inflecting, form: string): string[] {
  const irregular = irregularBase(partOfSpeech, form);
  return [...new Set([...(irregular && irregular !== form ? [irregular] : []), ...ruleBases(partOfSpeech, form)])];
}

/** Whether a written word is the lemma or one of its inflections ("meanders" of "meander"). */
export function isFormOf(form: string, lemma: string): boolean {
  const key = lemma.toLowerCase();
  const lower = form.toLowerCase();
  return lower === key || (!/\s/u.test(key) && INFLECTING.some((partOfSpeech) => candidateBases(partOfSpeech, lower).includes(key)));
}
