// An English word as the lexicon knows it: its dictionary form, part of speech, meaning,
// examples, synonyms and opposites, from WordNet. An inflected form ("meandered", "mice") is
// taken back to its dictionary form by WordNet's morphology: its exception lists (as the
// wink-lexicon package ships them, loaded on first need) and its suffix rules, each candidate
// checked against WordNet's index.
import { createRequire } from 'node:module';
import { antonymsOf, findIndexEntry, PARTS_OF_SPEECH, readSynset, type IndexEntry, type PartOfSpeech } from './wordnet.ts';

export interface EnglishWord {
  lemma: string;
  partOfSpeech: PartOfSpeech;
  definition: string;
  /** Sentences that use the word, the commonest sense first. */
  examples: string[];
  synonyms: string[];
  opposites: string[];
}

type Inflecting = Exclude<PartOfSpeech, 'adverb'>;

const SENSES_READ = 8;
const MAX_EXAMPLES = 3;
const MAX_SYNONYMS = 5;
const MAX_OPPOSITES = 3;
const MAX_WORD_LENGTH = 80;

/** WordNet's suffix rules: an ending taken off a form and what replaces it. */
const SUFFIX_RULES: Record<Inflecting, ReadonlyArray<readonly [string, string]>> = {
  noun: [['s', ''], ['ses', 's'], ['xes', 'x'], ['zes', 'z'], ['ches', 'ch'], ['shes', 'sh'], ['men', 'man'], ['ies', 'y']],
  verb: [['s', ''], ['ies', 'y'], ['es', 'e'], ['es', ''], ['ed', 'e'], ['ed', ''], ['ing', 'e'], ['ing', '']],
  adjective: [['er', ''], ['est', ''], ['er', 'e'], ['est', 'e']],
};
/** WordNet's lists of irregular forms ("mice" → "mouse", "ran" → "run"). */
const EXCEPTION_LISTS: Record<Inflecting, string> = {
  noun: 'wink-lexicon/src/wn-noun-exceptions.js',
  verb: 'wink-lexicon/src/wn-verb-exceptions.js',
  adjective: 'wink-lexicon/src/wn-adjective-exceptions.js',
};
const INFLECTING: readonly Inflecting[] = ['noun', 'verb', 'adjective'];

const require = createRequire(import.meta.url);
const exceptionLists = new Map<Inflecting, Readonly<Record<string, string>>>();
function irregularBase(partOfSpeech: Inflecting, form: string): string | undefined {
  let list = exceptionLists.get(partOfSpeech);
  if (!list) {
    list = require(EXCEPTION_LISTS[partOfSpeech]) as Readonly<Record<string, string>>;
    exceptionLists.set(partOfSpeech, list);
  }
  return list[form];
}

/** The forms a written form may be an inflection of in one part of speech, by rule and by list. */
function candidateBases(partOfSpeech: Inflecting, form: string): string[] {
  const byRule = SUFFIX_RULES[partOfSpeech]
    .filter(([suffix]) => form.length > suffix.length && form.endsWith(suffix))
    .map(([suffix, ending]) => `${form.slice(0, -suffix.length)}${ending}`);
  const irregular = irregularBase(partOfSpeech, form);
  return [...new Set(irregular ? [irregular, ...byRule] : byRule)].filter((base) => base !== form);
}

/** WordNet's spelling of a word: lower case, words joined by "_". */
const wordNetKey = (word: string) => word.trim().toLowerCase().replace(/\s+/gu, '_');
const readable = (word: string) => word.replace(/_/gu, ' ');

/** Whether a written word is the lemma or one of its inflections ("meanders" of "meander"). */
export function isFormOf(form: string, lemma: string): boolean {
  const key = lemma.toLowerCase();
  const lower = form.toLowerCase();
  return lower === key || (!/\s/u.test(key) && INFLECTING.some((partOfSpeech) => candidateBases(partOfSpeech, lower).includes(key)));
}

const WORD_PATTERN = /[\p{L}\p{N}]+(?:['’-][\p{L}\p{N}]+)*/gu;
const escapeRegExp = (text: string) => text.replace(/[.*+?^${}()|[\]\\]/gu, '\\$&');

/** Where a sentence uses the word (as written or inflected): the first such place, or nothing. */
export function findWordIn(sentence: string, lemma: string): { index: number; form: string } | undefined {
  const key = lemma.trim();
  if (/\s/u.test(key)) {
    const phrase = new RegExp(`(?<![\\p{L}\\p{N}])${key.split(/\s+/u).map(escapeRegExp).join('\\s+')}(?![\\p{L}\\p{N}])`, 'iu').exec(sentence);
    return phrase ? { index: phrase.index, form: phrase[0] } : undefined;
  }
  const tokens = [...sentence.matchAll(WORD_PATTERN)];
  const exact = tokens.find((token) => token[0].toLowerCase() === key.toLowerCase());
  const found = exact ?? tokens.find((token) => isFormOf(token[0], key));
  return found ? { index: found.index, form: found[0] } : undefined;
}

function indexEntries(word: string): IndexEntry[] {
  const key = wordNetKey(word);
  if (!key || key.length > MAX_WORD_LENGTH || !/^[\p{L}\p{N}_'.-]+$/u.test(key)) return [];
  const exact = PARTS_OF_SPEECH.map((partOfSpeech) => findIndexEntry(partOfSpeech, key)).filter((entry) => entry !== undefined);
  if (exact.length > 0 || key.includes('_')) return exact;
  return INFLECTING.flatMap((partOfSpeech) =>
    candidateBases(partOfSpeech, key)
      .map((base) => findIndexEntry(partOfSpeech, base))
      .filter((entry) => entry !== undefined)
      .slice(0, 1),
  );
}

/** The part of speech a word is most used in: most senses seen in use, then most senses. */
const commonest = (entries: IndexEntry[]) =>
  entries.reduce((best, entry) =>
    entry.taggedSenses > best.taggedSenses || (entry.taggedSenses === best.taggedSenses && entry.offsets.length > best.offsets.length) ? entry : best,
  );

/** Words right before a noun ("the harbour") or a verb ("to harbour"). */
const BEFORE_NOUN = new Set(['a', 'an', 'the', 'this', 'that', 'these', 'those', 'my', 'your', 'his', 'her', 'its', 'our', 'their']);
const BEFORE_VERB = new Set(['to', 'will', 'would', 'can', 'could', 'shall', 'should', 'may', 'might', 'must']);

/** The part of speech the word before it asks for in the sentence it was met in, if any. */
function usedAs(word: string, context: string): PartOfSpeech | undefined {
  const tokens = [...context.matchAll(WORD_PATTERN)].map((token) => token[0].toLowerCase());
  const words = word.trim().toLowerCase().split(/\s+/u);
  const at = tokens.findIndex((_, index) => words.every((part, offset) => tokens[index + offset] === part));
  const before = at > 0 ? tokens[at - 1]! : '';
  return BEFORE_NOUN.has(before) ? 'noun' : BEFORE_VERB.has(before) ? 'verb' : undefined;
}

const sentenceCase = (text: string) => {
  const trimmed = text.trim();
  const capitalised = trimmed.charAt(0).toUpperCase() + trimmed.slice(1);
  return /[.!?…]$/u.test(capitalised) ? capitalised : `${capitalised}.`;
};

const distinct = (words: string[], leaveOut: string) => {
  const seen = new Set([leaveOut.toLowerCase()]);
  return words.filter((word) => !seen.has(word.toLowerCase()) && Boolean(seen.add(word.toLowerCase())));
};

/** The word as the lexicon knows it, or nothing when WordNet lacks it; the context it was met in picks among its parts of speech. */
export function lookUpEnglish(word: string, context = ''): EnglishWord | undefined {
  const entries = indexEntries(word);
  if (entries.length === 0) return undefined;
  const hinted = usedAs(word, context);
  const entry = entries.find((candidate) => candidate.partOfSpeech === hinted) ?? commonest(entries);
  const lemma = readable(entry.lemma);
  const senses = entry.offsets.slice(0, SENSES_READ).map((offset) => readSynset(entry.partOfSpeech, offset));
  const first = senses[0];
  if (!first?.definition) return undefined;
  const wordNumber = (words: string[]) => words.findIndex((candidate) => candidate.toLowerCase() === entry.lemma) + 1;
  return {
    lemma,
    partOfSpeech: entry.partOfSpeech,
    definition: sentenceCase(first.definition),
    // An example of a sense may show another word of its synset: only those that use this word.
    examples: senses
      .flatMap((sense) => sense.examples)
      .filter((example) => findWordIn(example, lemma))
      .slice(0, MAX_EXAMPLES)
      .map(sentenceCase),
    // Synonyms and opposites of the sense the definition gives, not of the word's other senses.
    synonyms: distinct(first.words.map(readable), lemma).slice(0, MAX_SYNONYMS),
    opposites: distinct(antonymsOf(first, wordNumber(first.words)).map(readable), lemma).slice(0, MAX_OPPOSITES),
  };
}

/** The example that says most about the word: the longest sentence using it. */
export function usageSentence(found: EnglishWord): string | undefined {
  return [...found.examples].sort((a, b) => b.split(/\s+/u).length - a.split(/\s+/u).length)[0];
}
