// Writes a practice session's exercises from the learner's own saved words: one exercise per
// word (a matching exercise takes up to three), in the kinds the learner picked where a word
// allows them. Each exercise remembers which words it asks about, so that the answers move
// those words through their schedule.
import type { Solution } from '../fixtures/practice.ts';

export interface PracticeWord {
  vocabularyId: string;
  lemma: string;
  definition?: string;
  /** A sentence the word was met in, when the entry has one. */
  sentence?: string;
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
/** Wrong options for a multiple-choice question when the learner has too few words of their own. */
const SPARE_OPTIONS = ['aloof', 'brisk', 'candid', 'frugal', 'wary', 'vivid'];

const escapeRegExp = (text: string) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

const wholeWord = (lemma: string, flags: string) => new RegExp(`(?<![\\p{L}\\p{N}])${escapeRegExp(lemma)}(?![\\p{L}\\p{N}])`, flags);

/** The sentence with the word's first whole occurrence turned into a gap, or nothing when it lacks the word. */
function gapped(sentence: string | undefined, lemma: string): string | undefined {
  if (!sentence) return undefined;
  const pattern = wholeWord(lemma, 'iu');
  return pattern.test(sentence) ? sentence.replace(pattern, GAP) : undefined;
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

function flashcard(word: PracticeWord): WrittenItem | undefined {
  if (!word.definition) return undefined;
  const context = gapped(word.sentence, word.lemma);
  return {
    type: 'Flashcard',
    prompt: context ? { definition: word.definition, context } : { definition: word.definition },
    solution: { kind: 'text', answer: word.lemma },
    words: asked(word),
  };
}

function multipleChoice(word: PracticeWord, others: readonly PracticeWord[], random: () => number): WrittenItem | undefined {
  if (!word.definition) return undefined;
  const taken = new Set([word.lemma.toLowerCase()]);
  const wrong: string[] = [];
  for (const candidate of [...shuffled(others.map((other) => other.lemma), random), ...SPARE_OPTIONS]) {
    if (wrong.length === 3) break;
    if (taken.has(candidate.toLowerCase())) continue;
    taken.add(candidate.toLowerCase());
    wrong.push(candidate);
  }
  const texts = shuffled([word.lemma, ...wrong], random);
  const options = texts.map((text, index) => ({ id: `opt-${index + 1}`, text }));
  return {
    type: 'MultipleChoice',
    prompt: { question: `Which word means "${word.definition}"?`, options },
    solution: { kind: 'option', correctOptionId: options[texts.indexOf(word.lemma)]!.id },
    words: asked(word),
  };
}

function cloze(word: PracticeWord): WrittenItem | undefined {
  const sentence = gapped(word.sentence, word.lemma);
  if (!sentence) return undefined;
  return {
    type: 'Cloze',
    prompt: { instruction: 'Fill in the missing word', sentence },
    solution: { kind: 'text', answer: word.lemma },
    words: asked(word),
  };
}

function hangman(word: PracticeWord): WrittenItem | undefined {
  if (!word.definition || !/^\p{L}{3,14}$/u.test(word.lemma)) return undefined;
  return {
    type: 'Hangman',
    prompt: { definition: word.definition, letterCount: word.lemma.length, wrongGuessLimit: HANGMAN_GUESSES },
    answerKey: { correctAnswer: word.lemma },
    solution: { kind: 'text', answer: word.lemma },
    words: asked(word),
  };
}

function matching(words: readonly PracticeWord[]): WrittenItem | undefined {
  const defined = words.filter((word) => word.definition);
  if (defined.length < 2 || defined.length !== words.length) return undefined;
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
 * gets a flash card or a gap sentence; a word that allows neither (no definition, no sentence
 * with the word in it) is left out.
 */
export function writeItems(given: readonly PracticeWord[], picked: readonly unknown[], random: () => number = Math.random): WrittenItem[] {
  const rotation = kindRotation(picked);
  const words = given.map((word) => ({ ...word, definition: withoutWord(word.definition, word.lemma) }));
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
      flashcard(word) ??
      cloze(word);
    if (written) items.push(written);
    index += 1;
  }
  return items;
}
