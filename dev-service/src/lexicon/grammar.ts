// How a sentence uses a word: the parts of speech its grammar allows the word there, what a
// part-of-speech tagger (wink-pos-tagger, loaded on first need) makes of it, whether the form stands
// inflected, and whether a capital letter marks it as a name. The tagger reads each word from its
// own lexicon and a few neighbours and misreads common cases ("Please light the candles": a noun),
// so the words around it are read as well: a determiner before a noun, a subject pronoun or a modal
// before a verb, a form of "be" or "very" before an adjective.
import { createRequire } from 'node:module';
import type { PartOfSpeech } from './wordnet.ts';

export interface WordInSentence {
  /** The parts of speech the words around it allow, the likeliest first; empty when they tell nothing. */
  allowed: PartOfSpeech[];
  /** The tagger's part of speech for it, when the tagger gives one WordNet has. */
  tagged?: PartOfSpeech;
  /** Whether the tagger reads the form as inflected (a past, a plural, a comparative); undefined when it reads no such thing or was overruled. */
  inflected?: boolean;
  /** Lower case, capitalised as a sentence's first word (which tells nothing), or capitalised within a sentence. */
  capital: 'none' | 'sentenceStart' | 'within';
}

interface TaggedToken {
  value: string;
  tag: string;
  /** A Penn Treebank tag: NN…, VB…, JJ…, RB…. */
  pos: string;
}
interface PosTagger {
  tagSentence(sentence: string): TaggedToken[];
}
const require = createRequire(import.meta.url);
let tagger: PosTagger | undefined;
/** The tagger reads its lexicon when made: only on the first look-up that has a sentence. */
const posTagger = () => (tagger ??= (require('wink-pos-tagger') as () => PosTagger)());

const PART_OF_TAG: ReadonlyArray<readonly [string, PartOfSpeech]> = [['NN', 'noun'], ['VB', 'verb'], ['JJ', 'adjective'], ['RB', 'adverb']];
const INFLECTED_TAGS = new Set(['NNS', 'NNPS', 'VBD', 'VBN', 'VBZ', 'VBG', 'JJR', 'JJS', 'RBR', 'RBS']);

const DETERMINERS = new Set(['a', 'an', 'the', 'this', 'that', 'these', 'those', 'my', 'your', 'his', 'her', 'its', 'our', 'their', 'every', 'each', 'another', 'some', 'any', 'no', 'whose', 'which', 'what']);
/** Determiners of one thing: a plural after one is the first half of a compound ("a savings account"). */
const SINGULAR_DETERMINERS = new Set(['a', 'an', 'another', 'each', 'every', 'this', 'that']);
const SUBJECT_PRONOUNS = new Set(['i', 'you', 'he', 'she', 'it', 'we', 'they', 'who']);
/** Words after which a verb stands in its base form. */
const BEFORE_BASE_VERB = new Set(['can', 'could', 'will', 'would', 'shall', 'should', 'may', 'might', 'must', 'do', 'does', 'did', "don't", "doesn't", "didn't", "won't", "can't", 'cannot', 'please', "let's"]);
const COPULAS = new Set(['is', 'are', 'was', 'were', 'be', 'been', 'being', 'am', 'seem', 'seems', 'seemed', 'become', 'becomes', 'became', 'remain', 'remains', 'remained', 'feel', 'feels', 'felt']);
const INTENSIFIERS = new Set(['very', 'too', 'so', 'quite', 'rather', 'really', 'extremely', 'fairly', 'pretty']);

const isTag = (token: TaggedToken | undefined, prefix: string) => token?.pos.startsWith(prefix) ?? false;
const lower = (token: TaggedToken | undefined) => token?.value.toLowerCase() ?? '';
/** Words that stand first in a noun phrase of their own ("a cold last week"), never after an adjective. */
const PHRASE_OPENERS = new Set(['last', 'next']);
const startsNounPhrase = (token: TaggedToken | undefined) => (isTag(token, 'NN') || isTag(token, 'JJ')) && !PHRASE_OPENERS.has(lower(token));
/** Words that may follow a verb that has no object: a preposition, an adverb, the sentence's end. */
const endsVerbPhrase = (token: TaggedToken | undefined) => token === undefined || isTag(token, 'IN') || isTag(token, 'RB') || isTag(token, 'TO');
const isVerb = (token: TaggedToken | undefined) => isTag(token, 'VB') && !COPULAS.has(lower(token)) && !BEFORE_BASE_VERB.has(lower(token));

/** The determiner a word follows, over the adjectives (and, after a determiner of one thing, the plurals) between them. */
function afterDeterminer(tokens: readonly TaggedToken[], at: number): boolean {
  for (let index = at - 1; index >= 0; index -= 1) {
    const token = tokens[index]!;
    const word = lower(token);
    if (DETERMINERS.has(word)) return true;
    if (isTag(token, 'JJ') || isTag(token, 'CD') || INTENSIFIERS.has(word)) continue;
    if (token.pos === 'NNS' && tokens.slice(0, index).some((before) => SINGULAR_DETERMINERS.has(lower(before)))) continue;
    return false;
  }
  return false;
}

const OBJECT_PRONOUNS = new Set(['me', 'him', 'her', 'us', 'them', 'it', 'you']);

/**
 * Whether a noun phrase follows a word, as a verb's object would: a determiner, an object pronoun,
 * an adjective or a noun opens one; a preposition, "to", an adverb or the sentence's end says none
 * does. A number may open a measure ("runs five kilometres") as well as an object: it tells nothing.
 */
function objectAfter(next: TaggedToken | undefined): boolean | undefined {
  if (next === undefined || isTag(next, 'IN') || isTag(next, 'TO') || isTag(next, 'RB')) return false;
  return isTag(next, 'DT') || isTag(next, 'PRP$') || OBJECT_PRONOUNS.has(lower(next)) || isTag(next, 'JJ') || (isTag(next, 'NN') && !isTag(next, 'NNP')) ? true : undefined;
}

/** Whether an object follows the first word of a sentence that `isWord` accepts; undefined when none does or the next word tells nothing. */
export function objectFollows(sentence: string, isWord: (written: string) => boolean): boolean | undefined {
  const tokens = posTagger()
    .tagSentence(sentence)
    .filter((token) => token.tag === 'word');
  const at = tokens.findIndex((token) => isWord(token.value));
  return at < 0 ? undefined : objectAfter(tokens[at + 1]);
}

/** The parts of speech the neighbours of the word at `at` allow it, the likeliest first. */
function allowedByNeighbours(tokens: readonly TaggedToken[], at: number): PartOfSpeech[] {
  const previous = tokens[at - 1];
  const next = tokens[at + 1];
  const before = lower(previous);
  if (BEFORE_BASE_VERB.has(before)) return ['verb'];
  // A sentence that opens with a plural and a word that no object follows: subject and verb ("Leaves fall from the trees").
  if (at === 1 && (previous!.pos === 'NNS' || previous!.pos === 'VBZ') && endsVerbPhrase(next)) return ['verb'];

  if (before === 'to' && (isTag(next, 'DT') || isTag(next, 'PRP'))) return ['verb'];
  if (SUBJECT_PRONOUNS.has(before)) return ['verb'];
  if (afterDeterminer(tokens, at)) return startsNounPhrase(next) ? ['adjective', 'noun'] : ['noun'];
  if (INTENSIFIERS.has(before)) return isVerb(tokens[at - 2]) ? ['adverb', 'adjective'] : ['adjective', 'adverb'];
  if (COPULAS.has(before)) return isTag(tokens[at], 'VBG') || isTag(tokens[at], 'VBN') ? ['verb', 'adjective'] : ['adjective'];
  if (isVerb(previous) && !startsNounPhrase(next)) return ['adverb'];
  // A sentence that opens with a word and an object is an order ("Turn the key").
  if (at === 0 && (isTag(next, 'DT') || isTag(next, 'PRP$'))) return ['verb'];
  // A sentence that opens with a word and a verb in its plain form: the word is its subject ("Bears sleep").
  if (at === 0 && (next?.pos === 'VB' || next?.pos === 'VBP')) return ['noun'];
  return [];
}

/** The part of speech the tagger gives each word of a sentence (in lower case) that WordNet has a part for. */
export function taggedParts(sentence: string): Map<string, PartOfSpeech> {
  const parts = new Map<string, PartOfSpeech>();
  for (const token of posTagger().tagSentence(sentence)) {
    const part = PART_OF_TAG.find(([prefix]) => token.pos.startsWith(prefix))?.[1];
    if (token.tag === 'word' && part) parts.set(token.value.toLowerCase(), part);
  }
  return parts;
}

/** How the sentence uses the word (as written there); nothing is allowed when the sentence lacks it. */
export function readWordInSentence(word: string, sentence: string): WordInSentence {
  const written = word.trim();
  const capitalised = /^\p{Lu}/u.test(written);
  const unread: WordInSentence = { allowed: [], capital: capitalised ? 'within' : 'none' };
  if (!sentence.trim() || /\s/u.test(written)) return unread;
  const tokens = posTagger()
    .tagSentence(sentence)
    .filter((token) => token.tag === 'word');
  const at = tokens.findIndex((token) => token.value.toLowerCase() === written.toLowerCase());
  const token = tokens[at];
  if (!token) return unread;
  const allowed = allowedByNeighbours(tokens, at);
  const tagged = PART_OF_TAG.find(([prefix]) => token.pos.startsWith(prefix))?.[1];
  const capital = !/^\p{Lu}/u.test(token.value) ? 'none' : at === 0 ? 'sentenceStart' : 'within';
  // The tagger's reading of the form holds only where its part of speech does.
  const inflected = tagged !== undefined && (allowed.length === 0 || allowed.includes(tagged)) ? INFLECTED_TAGS.has(token.pos) : undefined;
  return { allowed, tagged, inflected, capital };
}
