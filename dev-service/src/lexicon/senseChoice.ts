// Which of a word's senses a sentence means: an extended Lesk. Each sense is scored by the content
// words of the sentence (each once, whatever forms of it match) that it shares with its gloss, its
// examples and its synonyms (less with an example that shows a synonym, not the word); by those it
// shares only with the words, glosses and examples of its near senses (the more general and the
// more specific ones, the similar adjectives), or only in a form WordNet relates to the word ("the
// players", "for playing"; "by the sea", "marine"), each as much as the word is specific; at a
// lower weight, by those its gloss shares with what the sentence's other words commonly mean; for
// a verb, by an example that uses it as the sentence does, with an object or without one; by how
// often WordNet's tagged texts used the sense, against the word's most used sense: the prior that
// decides when the sentence says little; by how likely the sentence's other words are to mean
// things of the sense's kind (its lexicographer file: an animal, an artefact, a place; for a verb
// of possession, a noun of one too); and by whether its examples or near senses name a thing of a
// kind the sentence names one of (a place, a person). WordNet's own order breaks the last tie.
import { createRequire } from 'node:module';
import { relatedByForm } from './derivations.ts';
import { objectFollows } from './grammar.ts';
import { candidateBases, INFLECTING, irregularBase, isFormOf } from './morphology.ts';
import { kindShare, kindsOfNames, namesIn } from './wordKinds.ts';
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
/**
 * What a verb's sense gains where an example uses the verb as the sentence does, with an object
 * ("boil potatoes" for "She boiled the eggs") or without one ("Water boils at 100 degrees").
 */
const SAME_USE_WEIGHT = 0.75;
/**
 * What a sense gains where its examples or its near senses name a thing of a kind the sentence
 * names one of ("flying to Cincinnati" for "flew to Turkey"): as much as a shared word.
 */
const NAME_WEIGHT = 1;
/** A sense with hundreds of hyponyms ("person") is read only as far as this. */
const NEAR_SENSES_READ = 40;
const OWN_WEIGHT = 1;
const NEAR_WEIGHT = 1.5;
/** A word shared only with an example of another word of the synset. */
const OTHER_WORDS_EXAMPLE_WEIGHT = 0.25;
const GLOSS_WEIGHT = 0.25;
/**
 * What a sentence word says, as much as it is specific, where the sense shares it only in a form
 * WordNet relates to it ("the players", "for playing soccer"): a little more than a near sense's word.
 */
const RELATED_WEIGHT = 2;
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

const stemOf = (word: string) => (stem ??= require('wink-porter2-stemmer') as (word: string) => string)(word);

/** The content words of a text as written, leaving out stop words, numbers and the word itself. */
function contentTokens(text: string, leaveOut: ReadonlySet<string>): string[] {
  const STOP_WORDS = (stopWords ??= new Set([...(require('stopword') as { eng: string[] }).eng, ...PRONOUNS]));
  return [...text.replace(/_/gu, ' ').matchAll(WORD_PATTERN)]
    .map((token) => token[0].toLowerCase())
    .filter((token) => !STOP_WORDS.has(token) && !leaveOut.has(token) && !/^\p{N}+$/u.test(token));
}

/** The content words of a text by their stems, leaving out stop words, numbers and the word itself. */
export function contentStems(text: string, leaveOut: ReadonlySet<string>): Set<string> {
  return new Set(
    contentTokens(text, leaveOut)
      // An irregular form counts as its dictionary form too ("written", "wrote": "write").
      .flatMap((token) => [token, ...INFLECTING.map((partOfSpeech) => irregularBase(partOfSpeech, token)).filter((base): base is string => base !== undefined && !leaveOut.has(base))])
      .map(stemOf),
  );
}

/** The words related by form to a text's content words, by their stems. */
export function relatedStems(text: string, leaveOut: ReadonlySet<string>): Set<string> {
  return new Set(
    contentTokens(text, leaveOut).flatMap((token) => {
      // A relative that stems as the word or its base does ("longness" of "longer") adds nothing to the word itself.
      const ownStems = new Set([token, ...INFLECTING.flatMap((partOfSpeech) => candidateBases(partOfSpeech, token))].map(stemOf));
      return relatedByForm(token)
        .flatMap((word) => word.toLowerCase().split('_'))
        .filter((word) => !leaveOut.has(word))
        .map(stemOf)
        .filter((relative) => !ownStems.has(relative));
    }),
  );
}

/** The words of a sense's near senses, among them the names of its instances ("Camelot" of a capital). */
const nearWords = (synset: Synset) =>
  synset.pointers
    .filter((pointer) => NEAR_POINTERS.has(pointer.symbol))
    .slice(0, NEAR_SENSES_READ)
    .flatMap((pointer) => readSynset(pointer.partOfSpeech, pointer.offset).words);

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

/** A content word of the sentence, as evidence. */
export interface SentenceWord {
  /** Its stems: as written and, for an irregular form, as its dictionary form ("made", "make"). */
  stems: ReadonlySet<string>;
  /** How much it says where only a near sense shares it: a word of many senses ("made") says little, a word of one ("waiter") much. */
  weight: number;
  /** The words WordNet relates to it by form, by their stems. */
  related: ReadonlySet<string>;
}

export interface SentenceWords {
  /** The sentence's own content words, each once however many of its forms a sense shares. */
  words: readonly SentenceWord[];
  /** The content words of what the sentence's other words commonly mean, by their stems. */
  glossWords: ReadonlySet<string>;
  /** How likely the sentence's other words are, together, to mean a thing of each lexicographer file. */
  kinds: ReadonlyMap<number, number>;
  /** For a verb, whether an object follows it in the sentence, as far as the grammar tells. */
  objectFollows?: boolean;
  /** The kinds of thing the sentence's names stand for (a place, a person). */
  nameKinds: ReadonlySet<number>;
}

/** Whether an example uses the word looked up (in any of its forms). */
const usesWord = (example: string, word: ReadonlySet<string>) =>
  [...example.matchAll(WORD_PATTERN)].some((token) => [...word].some((form) => isFormOf(token[0], form)));

const sharesAny = (stems: ReadonlySet<string>, text: ReadonlySet<string>) => [...stems].some((stem) => text.has(stem));

/** The sense a sentence means; the first of them when nothing tells them apart. */
export function senseInSentence(senses: readonly Sense[], { words, glossWords, kinds, nameKinds, objectFollows: withObject }: SentenceWords, leaveOut: ReadonlySet<string>): Synset | undefined {
  let best: { synset: Synset; score: number } | undefined;
  const mostUsed = Math.log(2 + Math.max(0, ...senses.map((sense) => sense.tagCount)));
  for (const { synset, tagCount } of senses) {
    const ownText = [synset.definition, ...synset.examples, ...synset.words].join(' ');
    // An example that shows another word of the synset ("Her skirt brushed the floor" for "sweep") says less of this word's company.
    const firstHand = contentStems([synset.definition, ...synset.examples.filter((example) => usesWord(example, leaveOut)), ...synset.words].join(' '), leaveOut);
    const own = contentStems(ownText, leaveOut);
    const shared = words.filter((word) => sharesAny(word.stems, own));
    const others = words.filter((word) => !shared.includes(word));
    const near = others.length === 0 ? new Set<string>() : contentStems(nearText(synset), leaveOut);
    const nearShared = others.filter((word) => sharesAny(word.stems, near));
    const ownRelated = others.length === 0 ? new Set<string>() : relatedStems(ownText, leaveOut);
    const relatedShared = others.filter((word) => !nearShared.includes(word) && (sharesAny(word.stems, ownRelated) || sharesAny(word.related, own)));
    const score =
      shared.reduce((sum, word) => sum + (sharesAny(word.stems, firstHand) ? OWN_WEIGHT : OTHER_WORDS_EXAMPLE_WEIGHT), 0) +
      NEAR_WEIGHT * nearShared.reduce((sum, word) => sum + word.weight, 0) +
      RELATED_WEIGHT * relatedShared.reduce((sum, word) => sum + word.weight, 0) +
      GLOSS_WEIGHT * [...own].filter((word) => glossWords.has(word)).length +
      KIND_WEIGHT * kindShare(kinds, synset.lexFile) +
      (withObject !== undefined && synset.examples.some((example) => usesWord(example, leaveOut) && objectFollows(example, (written) => [...leaveOut].some((form) => isFormOf(written, form))) === withObject) ? SAME_USE_WEIGHT : 0) +
      (nameKinds.size > 0 && [...kindsOfNames([...synset.examples.flatMap(namesIn), ...nearWords(synset)])].some((kind) => nameKinds.has(kind)) ? NAME_WEIGHT : 0) +
      (PRIOR_WEIGHT * Math.log(2 + tagCount)) / mostUsed;
    if (!best || score > best.score) best = { synset, score };
  }
  return best?.synset;
}
