// Writes a practice session's exercises from the learner's own saved words: one exercise per
// word (a matching exercise takes up to three), in the kinds the learner picked where a word
// allows them. Each exercise remembers which words it asks about, so that the answers move
// those words through their schedule. Meanings and sentences come from the saved analysis; a
// word the lexicon lacks has only a placeholder meaning, which is never asked about where other
// meanings are offered beside it, and never twice in one exercise.
import { isPlaceholderDefinition } from '../fixtures/lexicon.ts';
import type { Solution } from '../fixtures/practice.ts';
import { findWordIn, lookUpEnglish } from '../lexicon/english.ts';

export interface PracticeWord {
  vocabularyId: string;
  lemma: string;
  definition?: string;
  /** The sentences the entry has: the one the word was met in, then its examples. */
  sentences: string[];
}

/** A word as the writer sees it: `meaning` is its definition unless that is a placeholder. */
interface WordToAsk extends PracticeWord {
  meaning?: string;
}

export interface WrittenItem {
  type: string;
  prompt: Record<string, unknown>;
  answerKey?: { correctAnswer: string };
  solution: Solution;
  words: Array<{ vocabularyId: string; lemma: string }>;
}

/** The kinds written from saved words, in the order used when the learner picked none of them. */
export const WRITTEN_KINDS = ['Flashcard', 'MultipleChoice', 'Cloze', 'Matching', 'Hangman'] as const;
type Kind = (typeof WRITTEN_KINDS)[number];

const GAP = '___';
const MATCHING_SIZE = 3;
const HANGMAN_GUESSES = 6;
const OPTION_COUNT = 4;
/** Words whose meanings fill up a multiple-choice question when the learner has too few of their own. */
const SPARE_WORDS = ['aloof', 'brisk', 'candid', 'frugal', 'wary', 'vivid'];
let spareMeanings: string[] | undefined;
const spares = () => (spareMeanings ??= SPARE_WORDS.map((word) => lookUpEnglish(word)?.definition).filter((meaning) => meaning !== undefined));

const escapeRegExp = (text: string) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

const wholeWord = (lemma: string, flags: string) => new RegExp(`(?<![\\p{L}\\p{N}])${escapeRegExp(lemma)}(?![\\p{L}\\p{N}])`, flags);

/**
 * The first of the sentences that uses the word (as written or inflected), with that place turned
 * into a gap; the answer is the form the sentence needs.
 */
function gapped(sentences: readonly string[], lemma: string): { sentence: string; answer: string } | undefined {
  for (const sentence of sentences) {
    const found = findWordIn(sentence, lemma);
    if (!found) continue;
    const { index, form } = found;
    const answer = form.toLowerCase() === lemma.toLowerCase() ? lemma : lemma === lemma.toLowerCase() ? form.toLowerCase() : form;
    return { sentence: `${sentence.slice(0, index)}${GAP}${sentence.slice(index + form.length)}`, answer };
  }
  return undefined;
}

/** A meaning that names its own word would give the answer away: the word becomes a gap. */
const withoutWord = (definition: string | undefined, lemma: string) => definition?.replace(wholeWord(lemma, 'giu'), GAP);

function shuffled<T>(entries: readonly T[], random: () => number): T[] {
  const copy = [...entries];
  for (let index = copy.length - 1; index > 0; index -= 1) {
    const other = Math.floor(random() * (index + 1));
    [copy[index], copy[other]] = [copy[other]!, copy[index]!];
  }
  return copy;
}

const asked = (word: PracticeWord) => [{ vocabularyId: word.vocabularyId, lemma: word.lemma }];
const sameText = (text: string) => text.trim().toLocaleLowerCase('en');

/**
 * What a typed answer about a word may be: the word itself, and, where a gap sentence shows it in
 * a form of its own ("lingered"), that form too; `shown` is the one given as the right answer.
 */
function typedSolution(lemma: string, gap: { answer: string } | undefined, shown: string): Solution {
  const alsoRight = [lemma, gap?.answer].filter((answer): answer is string => answer !== undefined && sameText(answer) !== sameText(shown));
  return alsoRight.length > 0 ? { kind: 'text', answer: shown, alsoRight } : { kind: 'text', answer: shown };
}

function flashcard(word: WordToAsk): WrittenItem | undefined {
  if (!word.definition) return undefined;
  const gap = gapped(word.sentences, word.lemma);
  return {
    type: 'Flashcard',
    prompt: gap ? { definition: word.definition, context: gap.sentence } : { definition: word.definition },
    solution: typedSolution(word.lemma, gap, word.lemma),
    words: asked(word),
  };
}

/** What a word means, among other real meanings: the learner's other words' first, then spare ones. */
function multipleChoice(word: WordToAsk, others: readonly WordToAsk[], random: () => number): WrittenItem | undefined {
  if (!word.meaning) return undefined;
  const taken = new Set([sameText(word.meaning)]);
  const wrong: string[] = [];
  const candidates = shuffled(others.filter((other) => other !== word).map((other) => other.meaning), random);
  for (const candidate of [...candidates, ...shuffled(spares(), random)]) {
    if (wrong.length === OPTION_COUNT - 1) break;
    if (candidate === undefined || taken.has(sameText(candidate))) continue;
    taken.add(sameText(candidate));
    wrong.push(candidate);
  }
  if (wrong.length < OPTION_COUNT - 1) return undefined;
  const texts = shuffled([word.meaning, ...wrong], random);
  const options = texts.map((text, index) => ({ id: `opt-${index + 1}`, text }));
  return {
    type: 'MultipleChoice',
    prompt: { question: `What does "${word.lemma}" mean?`, options },
    solution: { kind: 'option', correctOptionId: options[texts.indexOf(word.meaning)]!.id },
    words: asked(word),
  };
}

/** A gap sentence with the word's meaning as its hint: without one, the gap would be a guess. */
function cloze(word: WordToAsk): WrittenItem | undefined {
  const gap = gapped(word.sentences, word.lemma);
  if (!gap || !word.meaning) return undefined;
  return {
    type: 'Cloze',
    prompt: { instruction: `Fill in the word that means: ${word.meaning}`, sentence: gap.sentence },
    solution: typedSolution(word.lemma, gap, gap.answer),
    words: asked(word),
  };
}

/**
 * A gap sentence for a word without a meaning to give as a hint: the hint is the choice of words,
 * its form in the sentence among the learner's other words (then spare ones).
 */
function gapChoice(word: WordToAsk, others: readonly WordToAsk[], random: () => number): WrittenItem | undefined {
  const gap = gapped(word.sentences, word.lemma);
  if (!gap) return undefined;
  const taken = new Set([sameText(gap.answer)]);
  const wrong: string[] = [];
  const candidates = shuffled(others.filter((other) => other !== word).map((other) => other.lemma), random);
  for (const candidate of [...candidates, ...shuffled(SPARE_WORDS, random)]) {
    if (wrong.length === OPTION_COUNT - 1) break;
    if (taken.has(sameText(candidate))) continue;
    taken.add(sameText(candidate));
    wrong.push(candidate);
  }
  const texts = shuffled([gap.answer, ...wrong], random);
  const options = texts.map((text, index) => ({ id: `opt-${index + 1}`, text }));
  return {
    type: 'MultipleChoice',
    prompt: { question: `Which word fills the gap? ${gap.sentence}`, options },
    solution: { kind: 'option', correctOptionId: options[texts.indexOf(gap.answer)]!.id },
    words: asked(word),
  };
}

function hangman(word: WordToAsk): WrittenItem | undefined {
  if (!word.meaning || !/^\p{L}{3,14}$/u.test(word.lemma)) return undefined;
  return {
    type: 'Hangman',
    prompt: { definition: word.meaning, letterCount: word.lemma.length, wrongGuessLimit: HANGMAN_GUESSES },
    answerKey: { correctAnswer: word.lemma },
    solution: { kind: 'text', answer: word.lemma },
    words: asked(word),
  };
}

/** Words to match with their meanings: each meaning different, at most one of them a placeholder. */
function matching(words: readonly WordToAsk[]): WrittenItem | undefined {
  const defined = words.filter((word) => word.definition);
  if (defined.length < 2 || defined.length !== words.length) return undefined;
  if (new Set(defined.map((word) => sameText(word.definition!))).size !== defined.length) return undefined;
  if (defined.filter((word) => !word.meaning).length > 1) return undefined;
  return {
    type: 'Matching',
    prompt: {
      instruction: 'Match each word with its meaning',
      pairs: defined.map((word) => ({ vocabularyId: word.vocabularyId, lemma: word.lemma, definition: word.definition })),
    },
    solution: { kind: 'pairs', pairs: defined.map((word) => ({ vocabularyId: word.vocabularyId, correctValue: word.definition! })) },
    words: defined.map((word) => ({ vocabularyId: word.vocabularyId, lemma: word.lemma })),
  };
}

/** The kinds to take turns with: the learner's picks this writer can write, else all of them. */
export function kindRotation(picked: readonly unknown[]): Kind[] {
  const rotation = picked.filter((kind): kind is Kind => (WRITTEN_KINDS as readonly unknown[]).includes(kind));
  return rotation.length > 0 ? [...new Set(rotation)] : [...WRITTEN_KINDS];
}

/**
 * The exercises for these words, in their order. A word that allows none of the kinds in turn
 * gets a flash card, or a gap sentence: with its meaning as the hint, or, when its meaning is a
 * placeholder, with the words to choose from (before a flash card of the placeholder); a word
 * that allows none of them (no definition, no sentence with the word in it) is left out.
 */
export function writeItems(given: readonly PracticeWord[], picked: readonly unknown[], random: () => number = Math.random): WrittenItem[] {
  const rotation = kindRotation(picked);
  const words: WordToAsk[] = given.map((word) => {
    const definition = withoutWord(word.definition, word.lemma);
    return { ...word, definition, meaning: definition && !isPlaceholderDefinition(definition) ? definition : undefined };
  });
  const items: WrittenItem[] = [];
  let next = 0;
  for (let index = 0; index < words.length; ) {
    const word = words[index]!;
    const kind = rotation[next % rotation.length]!;
    next += 1;
    if (kind === 'Matching') {
      const group = words.slice(index, index + MATCHING_SIZE);
      const item = matching(group);
      if (item) {
        items.push(item);
        index += group.length;
        continue;
      }
    }
    const written =
      (kind === 'MultipleChoice' ? multipleChoice(word, words, random) : undefined) ??
      (kind === 'Cloze' ? cloze(word) : undefined) ??
      (kind === 'Hangman' ? hangman(word) : undefined) ??
      (word.meaning ? flashcard(word) : undefined) ??
      cloze(word) ??
      gapChoice(word, words, random) ??
      flashcard(word);
    if (written) items.push(written);
    index += 1;
  }
  return items;
}
