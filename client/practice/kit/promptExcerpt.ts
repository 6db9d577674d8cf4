import type { ExerciseItem } from '@/api/practice';
import { listField, promptOf, textField } from './prompt';
import type { KitTranslate } from './exerciseTypes';

const EXCERPT_MAX = 140;

function firstOf(...texts: Array<string | undefined>): string | undefined {
  return texts.find((text) => text !== undefined);
}

function withExample(head: string | undefined, example: unknown): string | undefined {
  return head !== undefined && typeof example === 'string' ? `${head} (e.g. ${example})` : head;
}

function rawExcerpt(item: Pick<ExerciseItem, 'type' | 'prompt'>): string | undefined {
  const prompt = promptOf(item);
  const text = (name: string) => textField(prompt, name);
  const first = (name: string) => {
    const entry = listField(prompt, name)[0];
    return typeof entry === 'object' && entry !== null ? (entry as Record<string, unknown>) : undefined;
  };
  switch (item.type) {
    case 'Flashcard': {
      const definition = text('definition');
      const context = text('context');
      return definition !== undefined && context !== undefined ? `${definition} — ${context}` : definition;
    }
    case 'MultipleChoice':
    case 'Collocation':
    case 'Register':
      return text('question');
    case 'Matching':
    case 'SynonymOppositeMatch':
      return withExample(text('instruction'), first('pairs')?.lemma);
    case 'Cloze':
    case 'WordFamily':
      return text('sentence');
    case 'Hangman':
    case 'LetterGrid':
      return text('definition');
    case 'Puzzle':
      return withExample(text('instruction'), first('clues')?.clue);
    default:
      return firstOf(text('instruction'), text('question'), text('clue'), text('lemma'));
  }
}

/** A one-line stand-in for an item's question: mistakes, reports and speech use it. */
export function buildPromptExcerpt(item: Pick<ExerciseItem, 'type' | 'prompt'>, t: KitTranslate): string {
  const text = rawExcerpt(item);
  if (text === undefined) return t('practices:exercise.promptExcerpt.noPreview');
  return text.length > EXCERPT_MAX ? `${text.slice(0, EXCERPT_MAX - 1)}…` : text;
}
