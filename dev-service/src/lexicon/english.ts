// An English word as the lexicon knows it: its dictionary form, part of speech, meaning,
// examples, synonyms and opposites, from WordNet, in the sense of the sentence the word was met in.
// The sentence gives the part of speech (where its grammar and WordNet's entries agree), the
// dictionary form (an irregular form WordNet lists, "saw" → "see", is read as that form's past or
// plural unless the sentence uses it in its own base form), whether a name is meant (only for a word
// capitalised away from a sentence's start), and the sense (senseChoice.ts).
import { irregularBase, INFLECTING, isFormOf, ruleBases, type Inflecting } from './morphology.ts';
import { objectFollows, readWordInSentence, taggedParts, type WordInSentence } from './grammar.ts';
import { contentStems, relatedStems, senseInSentence, type Sense, type SentenceWords } from './senseChoice.ts';
import { entryOfForm, kindsOf, kindsOfNames, namesIn, usesOf } from './wordKinds.ts';
import { antonymsOf, findIndexEntry, PARTS_OF_SPEECH, readSynset, senseTagCounts, type IndexEntry, type PartOfSpeech, type Synset } from './wordnet.ts';

export interface EnglishWord {
  lemma: string;
  partOfSpeech: PartOfSpeech;
  definition: string;
  /** Sentences that use the word, the commonest sense first. */
  examples: string[];
  synonyms: string[];
  opposites: string[];
}

/** Enough for the senses of the most ambiguous words a learner meets ("run" has 57 as a verb). */
const SENSES_READ = 64;
const MAX_EXAMPLES = 3;
const MAX_SYNONYMS = 5;
const MAX_OPPOSITES = 3;
const MAX_WORD_LENGTH = 80;

/** WordNet's spelling of a word: lower case, words joined by "_". */
const wordNetKey = (word: string) => word.trim().toLowerCase().replace(/\s+/gu, '_');
const readable = (word: string) => word.replace(/_/gu, ' ');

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

/**
 * The entries a written form may stand for in each part of speech, the likeliest first: the form's
 * own entry and the dictionary form WordNet lists for it as irregular (that one first when the
 * sentence does not read the form as a base form), else what the suffix rules take it back to.
 */
function entriesOf(key: string, inflected: boolean | undefined): Map<PartOfSpeech, IndexEntry[]> {
  const entries = new Map<PartOfSpeech, IndexEntry[]>();
  for (const partOfSpeech of PARTS_OF_SPEECH) {
    const own = findIndexEntry(partOfSpeech, key);
    const inflecting = INFLECTING.includes(partOfSpeech as Inflecting) && !key.includes('_') ? (partOfSpeech as Inflecting) : undefined;
    const irregular = inflecting && irregularBase(inflecting, key);
    const listed = irregular && irregular !== key ? findIndexEntry(partOfSpeech, irregular) : undefined;
    // A form may be a word of its own and an inflection too ("crippled"): its own entry beats a suffix rule.
    const byRule = inflecting && !own && !listed ? ruleBases(inflecting, key).map((base) => findIndexEntry(partOfSpeech, base)).find((entry) => entry !== undefined) : undefined;
    // A form read as a base form is its own word, unless WordNet's texts never used that word ("teeth").
    const ownFirst = inflected === false && (own?.taggedSenses ?? 0) > 0;
    const ordered = (ownFirst ? [own, listed] : [listed, own]).concat(byRule).filter((entry) => entry !== undefined);
    if (ordered.length > 0) entries.set(partOfSpeech, ordered);
  }
  return entries;
}

/** The more used of two entries: more senses seen in use, then more senses. */
const byUse = (a: IndexEntry, b: IndexEntry) => b.taggedSenses - a.taggedSenses || b.offsets.length - a.offsets.length;

/**
 * How many times more often WordNet's texts must use a word in another part of speech to overrule
 * the tagger where the grammar tells nothing ("The bank charges interest": a noun, though tagged a verb).
 */
const OVERRULING_USE = 10;

/** The tagger's part of speech, unless WordNet's texts use the word far more in another. */
function taggedUnlessRare(tagged: PartOfSpeech, entries: Map<PartOfSpeech, IndexEntry[]>): PartOfSpeech {
  const uses = (partOfSpeech: PartOfSpeech) => Math.max(...entries.get(partOfSpeech)!.map(usesOf));
  const mostUsed = [...entries.keys()].reduce((best, partOfSpeech) => (uses(partOfSpeech) > uses(best) ? partOfSpeech : best));
  return uses(mostUsed) + 1 >= OVERRULING_USE * (uses(tagged) + 1) ? mostUsed : tagged;
}

/** The parts of speech to try in turn: those the grammar allows (the tagger's first), then the tagger's, then the most used. */
function partsInTurn(reading: WordInSentence, entries: Map<PartOfSpeech, IndexEntry[]>): PartOfSpeech[] {
  const allowed = reading.allowed.filter((partOfSpeech) => entries.has(partOfSpeech));
  const agreed = reading.tagged && allowed.includes(reading.tagged) ? [reading.tagged, ...allowed] : allowed;
  const mostUsed = [...entries.keys()].sort((a, b) => byUse(entries.get(a)![0]!, entries.get(b)![0]!));
  const tagged = reading.tagged && entries.has(reading.tagged) ? [allowed.length === 0 ? taggedUnlessRare(reading.tagged, entries) : reading.tagged] : [];
  return [...new Set([...agreed, ...tagged, ...mostUsed])];
}

const hasCapital = (word: string) => /^\p{Lu}/u.test(word);

/** Whether a sense's word for this lemma is a name ("Heron", the mathematician, beside "heron", the bird). */
const isNameSense = (sense: Synset, lemma: string) =>
  sense.words.some((candidate) => candidate.toLowerCase() === lemma && hasCapital(candidate)) &&
  !sense.words.some((candidate) => candidate === lemma);

/**
 * The senses of an entry the word can mean: a name's senses never for a word in lower case or an
 * inflected form ("Cranes"), and only those, where there are any, for a word capitalised within a
 * sentence; a sentence's first word may be either.
 */
function sensesOf(entry: IndexEntry, key: string, reading: WordInSentence): Sense[] {
  const counts = senseTagCounts(entry.partOfSpeech, entry.lemma);
  const senses = entry.offsets
    .slice(0, SENSES_READ)
    .map((offset) => ({ synset: readSynset(entry.partOfSpeech, offset), tagCount: counts.get(offset) ?? 0 }))
    .filter((sense) => sense.synset.definition);
  const names = senses.filter((sense) => isNameSense(sense.synset, entry.lemma));
  const others = senses.filter((sense) => !names.includes(sense));
  if (reading.capital === 'none' || entry.lemma !== key) return others;
  return reading.capital === 'within' && names.length > 0 ? names : senses;
}

/**
 * The sentence's content words with their weights as evidence and the words related to them by
 * form, the content words of what its other words commonly mean, and the kinds of thing they mean.
 */
function sentenceWords(context: string, leaveOut: ReadonlySet<string>): SentenceWords {
  // A word WordNet lacks is a function word ("against") or unknown: evidence of nothing.
  const words = [...context.matchAll(WORD_PATTERN)].map((token) => token[0].toLowerCase()).filter((word) => PARTS_OF_SPEECH.some((partOfSpeech) => entryOfForm(partOfSpeech, word)));
  const content = words.flatMap((word) => {
    const stems = contentStems(word, leaveOut);
    return stems.size > 0 ? [{ word, stems }] : [];
  });
  const sentenceWords = content.map(({ word, stems }) => ({ stems, weight: evidenceWeight(word), related: relatedStems(word, leaveOut) }));
  const others = content.map(({ word }) => word).filter((word) => !leaveOut.has(word));
  const tagged = context.trim() ? taggedParts(context) : new Map<string, PartOfSpeech>();
  const glosses = others.map((word) => commonGloss(word, tagged.get(word)));
  return { words: sentenceWords, glossWords: contentStems(glosses.join(' '), leaveOut), kinds: kindsOf(new Set(others), tagged), nameKinds: kindsOfNames(namesIn(context)) };
}

/** What a word of the sentence commonly means: the gloss of its commonest sense. */
function commonGloss(word: string, tagged: PartOfSpeech | undefined): string {
  for (const partOfSpeech of tagged ? [tagged, ...PARTS_OF_SPEECH] : PARTS_OF_SPEECH) {
    const entry = entryOfForm(partOfSpeech, word);
    if (entry) return readSynset(partOfSpeech, entry.offsets[0]!).definition;
  }
  return '';
}

/** 1 for a word of one sense, less the more senses it has in all parts of speech. */
function evidenceWeight(word: string): number {
  const senseCount = PARTS_OF_SPEECH.reduce((sum, partOfSpeech) => sum + (entryOfForm(partOfSpeech, word)?.offsets.length ?? 0), 0);
  return 1 / (1 + Math.log(Math.max(senseCount, 1)));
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

function describe(entry: IndexEntry, sense: Synset, senses: readonly Sense[]): EnglishWord {
  // A name keeps its capital ("Turkey").
  const ownWord = sense.words.find((candidate) => candidate.toLowerCase() === entry.lemma) ?? entry.lemma;
  const lemma = readable(isNameSense(sense, entry.lemma) ? ownWord : entry.lemma);
  const wordNumber = sense.words.findIndex((candidate) => candidate.toLowerCase() === entry.lemma) + 1;
  return {
    lemma,
    partOfSpeech: entry.partOfSpeech,
    definition: sentenceCase(sense.definition),
    // The chosen sense's examples first; an example may show another word of its synset: only those that use this word.
    examples: [sense, ...senses.map((other) => other.synset).filter((other) => other !== sense)]
      .flatMap((other) => other.examples)
      .filter((example) => findWordIn(example, lemma))
      .slice(0, MAX_EXAMPLES)
      .map(sentenceCase),
    synonyms: distinct(sense.words.map(readable), lemma).slice(0, MAX_SYNONYMS),
    opposites: distinct(antonymsOf(sense, wordNumber).map(readable), lemma).slice(0, MAX_OPPOSITES),
  };
}

/**
 * The word as the lexicon knows it in the sentence it was met in, or nothing when WordNet lacks
 * it (or has only a name's senses for a word in lower case).
 */
export function lookUpEnglish(word: string, context = ''): EnglishWord | undefined {
  const key = wordNetKey(word);
  if (!key || key.length > MAX_WORD_LENGTH || !/^[\p{L}\p{N}_'.-]+$/u.test(key)) return undefined;
  const reading = readWordInSentence(word, context);
  const entries = entriesOf(key, reading.inflected);
  for (const partOfSpeech of partsInTurn(reading, entries)) {
    for (const entry of entries.get(partOfSpeech)!) {
      const senses = sensesOf(entry, key, reading);
      const leaveOut = new Set([key, entry.lemma, ...readable(entry.lemma).split(' ')]);
      const withObject = partOfSpeech === 'verb' && context.trim() ? objectFollows(context, (written) => written.toLowerCase() === key) : undefined;
      const sense = senseInSentence(senses, { ...sentenceWords(context, leaveOut), objectFollows: withObject }, leaveOut);
      if (sense) return describe(entry, sense, senses);
    }
  }
  return undefined;
}

/** The example that says most about the word: the longest sentence using it. */
export function usageSentence(found: EnglishWord): string | undefined {
  return [...found.examples].sort((a, b) => b.split(/\s+/u).length - a.split(/\s+/u).length)[0];
}
