// What kinds of thing a word is likely to mean: for each of WordNet's lexicographer files (an
// animal, an artefact, a place, a motion…), the share of the word's uses that mean a thing of it,
// by WordNet's tag counts. A written form is read as the entry WordNet's texts used most.
import { INFLECTING, irregularBase, ruleBases, type Inflecting } from './morphology.ts';
import { findIndexEntry, PARTS_OF_SPEECH, readSynset, senseTagCounts, type IndexEntry, type PartOfSpeech } from './wordnet.ts';

/** How often WordNet's tagged texts used an entry, in all its senses. */
export const usesOf = (entry: IndexEntry) => [...senseTagCounts(entry.partOfSpeech, entry.lemma).values()].reduce((sum, count) => sum + count, 0);

/** A word's senses read for its kinds: its commonest ones. */
const KIND_SENSES_READ = 12;

/**
 * For each lexicographer file, how likely each word is to mean a thing of it, summed over the words
 * (by WordNet's tag counts), in the part of speech the tagger gives the word where it gives one.
 */
export function kindsOf(words: ReadonlySet<string>, tagged: ReadonlyMap<string, PartOfSpeech>): Map<number, number> {
  const kinds = new Map<number, number>();
  for (const word of words) {
    const part = tagged.get(word);
    const senses = (part ? [part] : PARTS_OF_SPEECH).flatMap((partOfSpeech) => {
      const entry = entryOfForm(partOfSpeech, word);
      if (!entry) return [];
      const counts = senseTagCounts(partOfSpeech, entry.lemma);
      return entry.offsets.slice(0, KIND_SENSES_READ).map((offset) => ({ lexFile: readSynset(partOfSpeech, offset).lexFile, weight: 1 + (counts.get(offset) ?? 0) }));
    });
    const total = senses.reduce((sum, sense) => sum + sense.weight, 0);
    for (const sense of senses) kinds.set(sense.lexFile, (kinds.get(sense.lexFile) ?? 0) + sense.weight / total);
  }
  return kinds;
}

/**
 * The entry of a written word in one part of speech: its own or its dictionary form's, whichever
 * WordNet's texts used more ("costs": "cost", not the legal "costs").
 */
export function entryOfForm(partOfSpeech: PartOfSpeech, word: string): IndexEntry | undefined {
  const inflecting = INFLECTING.includes(partOfSpeech as Inflecting) ? (partOfSpeech as Inflecting) : undefined;
  const bases = inflecting ? [irregularBase(inflecting, word), ...ruleBases(inflecting, word)] : [];
  const found = [word, ...bases].map((base) => (base ? findIndexEntry(partOfSpeech, base) : undefined)).filter((entry) => entry !== undefined);
  return found.reduce<IndexEntry | undefined>((best, entry) => (!best || usesOf(entry) > usesOf(best) ? entry : best), undefined);
}

/**
 * WordNet's files of nouns and of verbs that share a topic: noun.body and verb.body, noun.cognition
 * and verb.cognition, noun.communication and verb.communication, noun.feeling and verb.emotion,
 * noun.possession and verb.possession. "Bought" tells of a possession as much as "money" does.
 */
const SAME_TOPIC: ReadonlyArray<readonly [noun: number, verb: number]> = [[8, 29], [9, 31], [10, 32], [12, 37], [21, 40]];

/** How likely the words are to mean things of a lexicographer file's kind or of its counterpart's in the other part of speech. */
export const kindShare = (kinds: ReadonlyMap<number, number>, lexFile: number) =>
  [lexFile, ...SAME_TOPIC.flatMap(([noun, verb]) => (noun === lexFile ? [verb] : verb === lexFile ? [noun] : []))].reduce((sum, file) => sum + (kinds.get(file) ?? 0), 0);

/** The kinds of thing names stand for (a place, a person): the lexicographer files of the senses WordNet spells with a capital. */
export function kindsOfNames(names: readonly string[]): Set<number> {
  const kinds = new Set<number>();
  for (const name of names.filter((word) => /^\p{Lu}/u.test(word))) {
    const entry = findIndexEntry('noun', name.toLowerCase());
    for (const offset of entry?.offsets ?? []) {
      const synset = readSynset('noun', offset);
      if (synset.words.some((word) => word.toLowerCase() === entry!.lemma && /^\p{Lu}/u.test(word))) kinds.add(synset.lexFile);
    }
  }
  return kinds;
}

/** The words of a text capitalised away from its start: names, as far as capitals tell. */
export const namesIn = (text: string) => [...text.matchAll(/\p{L}+/gu)].slice(1).map((match) => match[0]).filter((word) => /^\p{Lu}/u.test(word));
