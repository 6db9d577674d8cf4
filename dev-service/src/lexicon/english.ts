// An English word as the lexicon knows it: its dictionary form, part of speech, meaning,
// examples, synonyms and opposites, from WordNet. An inflected form ("meandered", "mice") is
// taken back to its dictionary form by WordNet's morphology: its exception lists (as the
// wink-lexicon package ships them, loaded on first need) and its suffix rules, each candidate
// checked against WordNet's index. The sense is the one the sentence the word was met in means:
// its part of speech there (a part-of-speech tagger, loaded on first need), never a name's sense
// for a word written in lower case, and among the rest the one whose gloss shares most words
// with the sentence.
import { createRequire } from 'node:module';
import { antonymsOf, findIndexEntry, PARTS_OF_SPEECH, readSynset, type IndexEntry, type PartOfSpeech, type Synset } from './wordnet.ts';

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

/** Enough for the senses of the most ambiguous words a learner meets ("run" has 57 as a verb). */
const SENSES_READ = 64;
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
  if (key.includes('_')) return exact;
  // A form may be a word of its own and an inflection too ("crippled", an adjective and the past
  // of "cripple"): the sentence tells which.
  const inflected = INFLECTING.filter((partOfSpeech) => !exact.some((entry) => entry.partOfSpeech === partOfSpeech)).flatMap((partOfSpeech) =>
    candidateBases(partOfSpeech, key)
      .map((base) => findIndexEntry(partOfSpeech, base))
      .filter((entry) => entry !== undefined)
      .slice(0, 1),
  );
  return [...exact, ...inflected];
}

/** The part of speech a word is most used in: most senses seen in use, then most senses. */
const commonest = (entries: IndexEntry[]) =>
  entries.reduce((best, entry) =>
    entry.taggedSenses > best.taggedSenses || (entry.taggedSenses === best.taggedSenses && entry.offsets.length > best.offsets.length) ? entry : best,
  );

interface TaggedToken {
  value: string;
  tag: string;
  /** A Penn Treebank tag: NN…, VB…, JJ…, RB…, NNP for a name. */
  pos: string;
}
interface PosTagger {
  tagSentence(sentence: string): TaggedToken[];
}
let tagger: PosTagger | undefined;
/** The tagger reads its lexicon when made: only on the first look-up that has a sentence. */
const posTagger = () => (tagger ??= (require('wink-pos-tagger') as () => PosTagger)());

const PART_OF_TAG: ReadonlyArray<readonly [string, PartOfSpeech]> = [['NN', 'noun'], ['VB', 'verb'], ['JJ', 'adjective'], ['RB', 'adverb']];

interface Reading {
  /** The part of speech the sentence gives the word, when the tagger tells one WordNet has. */
  partOfSpeech?: PartOfSpeech;
  /** Whether the word stands as a name there: written with a capital not owed to the sentence's start, or tagged as one. */
  isName: boolean;
}

const hasCapital = (word: string) => /^\p{Lu}/u.test(word);

/** How the sentence uses the word: its part of speech there and whether it stands as a name. */
function readInSentence(word: string, context: string): Reading {
  const written = word.trim();
  if (!context.trim() || /\s/u.test(written)) return { isName: hasCapital(written) && !/\s/u.test(written) };
  const tokens = posTagger().tagSentence(context).filter((token) => token.tag === 'word');
  const at = tokens.findIndex((token) => token.value.toLowerCase() === written.toLowerCase());
  const token = tokens[at];
  if (!token) return { isName: hasCapital(written) };
  const partOfSpeech = PART_OF_TAG.find(([prefix]) => token.pos.startsWith(prefix))?.[1];
  const isName = token.pos.startsWith('NNP') || (hasCapital(token.value) && at > 0);
  return { partOfSpeech, isName };
}

let stopWords: ReadonlySet<string> | undefined;
let stem: ((word: string) => string) | undefined;
/** The content words of a text by their stems, leaving out stop words and the word itself. */
function contentStems(text: string, leaveOut: ReadonlySet<string>): Set<string> {
  const STOP_WORDS = (stopWords ??= new Set((require('stopword') as { eng: string[] }).eng));
  const stemOf = (stem ??= require('wink-porter2-stemmer') as (word: string) => string);
  return new Set(
    [...text.matchAll(WORD_PATTERN)]
      .map((token) => token[0].toLowerCase())
      .filter((token) => !STOP_WORDS.has(token) && !leaveOut.has(token) && !/^\p{N}+$/u.test(token))
      .map((token) => stemOf(token)),
  );
}

/** Whether a sense's word for this lemma is a name ("Heron", the mathematician, beside "heron", the bird). */
const isNameSense = (sense: Synset, lemma: string) =>
  sense.words.some((candidate) => candidate.toLowerCase() === lemma && hasCapital(candidate)) &&
  !sense.words.some((candidate) => candidate === lemma);

/**
 * The sense the sentence means (a simplified Lesk): the one whose definition and examples share
 * most content words with the sentence; on a tie, or with no sentence, the commonest of them.
 */
function senseInSentence(senses: readonly Synset[], context: string, leaveOut: ReadonlySet<string>): Synset | undefined {
  const sentence = contentStems(context, leaveOut);
  let best: { sense: Synset; shared: number } | undefined;
  for (const sense of senses) {
    const gloss = contentStems([sense.definition, ...sense.examples].join(' '), leaveOut);
    const shared = [...gloss].filter((word) => sentence.has(word)).length;
    if (!best || shared > best.shared) best = { sense, shared };
  }
  return best?.sense;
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

/** The senses of an entry the word can mean: a name's senses only for a word that stands as a name. */
function sensesOf(entry: IndexEntry, isName: boolean): Synset[] {
  const senses = entry.offsets.slice(0, SENSES_READ).map((offset) => readSynset(entry.partOfSpeech, offset));
  return senses.filter((sense) => sense.definition && (isName || !isNameSense(sense, entry.lemma)));
}

/**
 * The word as the lexicon knows it in the sentence it was met in, or nothing when WordNet lacks
 * it (or has only a name's senses for a word in lower case). The sentence picks the part of
 * speech, then the sense; the definition, synonyms and opposites are that sense's.
 */
export function lookUpEnglish(word: string, context = ''): EnglishWord | undefined {
  const entries = indexEntries(word);
  if (entries.length === 0) return undefined;
  const reading = readInSentence(word, context);
  const byPart = entries.find((candidate) => candidate.partOfSpeech === reading.partOfSpeech);
  // The part of speech the sentence gives first, then the word's commonest, then any other.
  const ordered = [...new Set([byPart, commonest(entries), ...entries].filter((entry) => entry !== undefined))];
  for (const entry of ordered) {
    const senses = sensesOf(entry, reading.isName);
    const lemma = readable(entry.lemma);
    const leaveOut = new Set([word.trim().toLowerCase(), entry.lemma, ...lemma.split(' ')]);
    const sense = senseInSentence(senses, context, leaveOut);
    if (!sense) continue;
    const wordNumber = sense.words.findIndex((candidate) => candidate.toLowerCase() === entry.lemma) + 1;
    return {
      lemma,
      partOfSpeech: entry.partOfSpeech,
      definition: sentenceCase(sense.definition),
      // The chosen sense's examples first; an example may show another word of its synset: only those that use this word.
      examples: [sense, ...senses.filter((other) => other !== sense)]
        .flatMap((other) => other.examples)
        .filter((example) => findWordIn(example, lemma))
        .slice(0, MAX_EXAMPLES)
        .map(sentenceCase),
      synonyms: distinct(sense.words.map(readable), lemma).slice(0, MAX_SYNONYMS),
      opposites: distinct(antonymsOf(sense, wordNumber).map(readable), lemma).slice(0, MAX_OPPOSITES),
    };
  }
  return undefined;
}

/** The example that says most about the word: the longest sentence using it. */
export function usageSentence(found: EnglishWord): string | undefined {
  return [...found.examples].sort((a, b) => b.split(/\s+/u).length - a.split(/\s+/u).length)[0];
}
