// Which of a word's senses a sentence means: an extended Lesk. Each sense is scored by the content
// words the sentence shares with its gloss, its examples and its synonyms; by those it shares only
// with the words, glosses and examples of its near senses (the more general and the more specific
// ones, the similar adjectives), each as much as the word is specific; at a lower weight, by those
// its gloss shares with what the sentence's other words commonly mean; and by how often WordNet's
// tagged texts used the sense, against the word's most used sense: the prior that decides when the
// sentence says little; and by how likely the sentence's other words are to mean things of the
// sense's kind (its lexicographer file: an animal, an artefact, a place). WordNet's own order
// breaks the last tie.
import { createRequire } from 'node:module';
import { INFLECTING, irregularBase } from './morphology.ts';
import { readSynset, type Synset } from './wordnet.ts';

export interface Sense {
  synset: Synset;
  /** How often WordNet's tagged texts used the word in this sense. */
  tagCount: number;
}

/** The pointers to near senses: hypernyms, hyponyms (each also as instances), similar adjectives, "see also". */
const NEAR_POINTERS = new Set(['@', '@i', '~', '~i', '&', '^']);
/**
 * What a sense gains for each of the sentence's other words whose senses are likely of its kind
 * (a "capital" beside "Paris" and "France" is a city): half a shared word.
 */
const KIND_WEIGHT = 0.5;
/** A sense with hundreds of hyponyms ("person") is read only as far as this. */
const NEAR_SENSES_READ = 40;
const OWN_WEIGHT = 1;
const NEAR_WEIGHT = 1.5;
const GLOSS_WEIGHT = 0.25;
/**
 * The prior of the most used sense, just below one shared word; the others' by the logarithm of
 * their tag counts (plus one: a sense no tagged text used is still a sense) against its.
 */
const PRIOR_WEIGHT = 0.95;

/** The pronouns are words a gloss's examples share with any sentence ("She …"): never evidence. */
const PRONOUNS = ['she', 'her', 'hers', 'herself', 'he', 'him', 'his', 'himself', 'it', 'its', 'itself', 'i', 'me', 'my', 'mine', 'myself', 'you', 'your', 'yours', 'we', 'us', 'our', 'ours', 'they', 'them', 'their', 'theirs', 'one', 'someone', 'something'];
const WORD_PATTERN = /[\p{L}\p{N}]+(?:['’-][\p{L}\p{N}]+)*/gu;

const require = createRequire(import.meta.url);
let stopWords: ReadonlySet<string> | undefined;
let stem: ((word: string) => string) | undefined;

/** The content words of a text by their stems, leaving out stop words, numbers and the word itself. */
export function contentStems(text: string, leaveOut: ReadonlySet<string>): Set<string> {
  const STOP_WORDS = (stopWords ??= new Set([...(require('stopword') as { eng: string[] }).eng, ...PRONOUNS]));
  const stemOf = (stem ??= require('wink-porter2-stemmer') as (word: string) => string);
  return new Set(
    [...text.replace(/_/gu, ' ').matchAll(WORD_PATTERN)]
      .map((token) => token[0].toLowerCase())
      .filter((token) => !STOP_WORDS.has(token) && !leaveOut.has(token) && !/^\p{N}+$/u.test(token))
      // An irregular form counts as its dictionary form too ("written", "wrote": "write").
      .flatMap((token) => [token, ...INFLECTING.map((partOfSpeech) => irregularBase(partOfSpeech, token)).filter((base): base is string => base !== undefined && !leaveOut.has(base))])
      .map((token) => stemOf(token)),
  );
}

function nearText(synset: Synset): string {
  return synset.pointers
    .filter((pointer) => NEAR_POINTERS.has(pointer.symbol))
    .slice(0, NEAR_SENSES_READ)
    .map((pointer) => {
      const near = readSynset(pointer.partOfSpeech, pointer.offset);
      return [...near.words, near.definition, ...near.examples].join(' ');
    })
    .join(' ');
}

export interface SentenceWords {
  /**
   * The sentence's own content words by their stems, each with how much it says where only a near
   * sense shares it: a word of many senses ("made") says little, a word of one ("waiter") much.
   */
  words: ReadonlyMap<string, number>;
  /** The content words of what the sentence's other words commonly mean, by their stems. */
  glossWords: ReadonlySet<string>;
  /** How likely the sentence's other words are, together, to mean a thing of each lexicographer file. */
  kinds: ReadonlyMap<number, number>;
}

/** The sense a sentence means; the first of them when nothing tells them apart. */
export function senseInSentence(senses: readonly Sense[], { words, glossWords, kinds }: SentenceWords, leaveOut: ReadonlySet<string>): Synset | undefined {
  let best: { synset: Synset; score: number } | undefined;
  const mostUsed = Math.log(2 + Math.max(0, ...senses.map((sense) => sense.tagCount)));
  for (const { synset, tagCount } of senses) {
    const own = contentStems([synset.definition, ...synset.examples, ...synset.words].join(' '), leaveOut);
    const near = words.size === 0 ? [] : [...contentStems(nearText(synset), leaveOut)].filter((word) => !own.has(word));
    const score =
      OWN_WEIGHT * [...own].filter((word) => words.has(word)).length +
      NEAR_WEIGHT * near.reduce((sum, word) => sum + (words.get(word) ?? 0), 0) +
      GLOSS_WEIGHT * [...own].filter((word) => glossWords.has(word)).length +
      KIND_WEIGHT * (kinds.get(synset.lexFile) ?? 0) +
      (PRIOR_WEIGHT * Math.log(2 + tagCount)) / mostUsed;
    if (!best || score > best.score) best = { synset, score };
  }
  return best?.synset;
}
