// Texts for a question and an answer of any exercise type, read from the item and the
// service's answer objects: the worksheet and the duel result's mistakes use them.
import type { CorrectAnswer, ExerciseItem, SubmittedAnswer } from '@/api/practice';
import { choiceOptions, listField, matchingPairs, numberField, promptOf, synonymPairs, textField, textList } from '../kit';

export interface QuestionText {
  questionText: string;
  optionsText: string | null;
}

const CHOICE_TYPES = new Set(['MultipleChoice', 'Collocation', 'Register', 'OddOneOut', 'ParaphrasePick', 'PhraseRecognition']);
const TEXT_ANSWER_TYPES = new Set([
  'Flashcard',
  'Cloze',
  'Hangman',
  'LetterGrid',
  'WordFamily',
  'SentenceBuilder',
  'PhraseOrder',
  'PhraseVanishingCue',
  'PhraseProduction',
  'PhraseSlotSwap',
]);
const PAIR_TYPES = new Set(['Matching', 'SynonymOppositeMatch']);

const letterOf = (index: number) => String.fromCharCode(97 + (index % 26));

export function describeQuestion(item: ExerciseItem): QuestionText {
  const prompt = promptOf(item);
  const text = (name: string) => textField(prompt, name);
  switch (item.type) {
    case 'Flashcard': {
      const definition = text('definition') ?? '';
      const context = text('context');
      return { questionText: context ? `${definition} — ${context}` : definition, optionsText: null };
    }
    case 'Cloze':
    case 'WordFamily':
      return { questionText: text('sentence') ?? '', optionsText: null };
    case 'Hangman':
      return {
        questionText: text('definition') ?? text('sentence') ?? text('question') ?? '',
        optionsText: Array.from({ length: Math.max(0, Math.floor(numberField(prompt, 'letterCount') ?? 0)) }, () => '_').join(' '),
      };
    case 'LetterGrid': {
      const size = Math.max(1, Math.floor(numberField(prompt, 'size') ?? 3));
      const cells = textList(prompt, 'cells');
      const rows = Array.from({ length: size }, (_, row) => cells.slice(row * size, (row + 1) * size).join(' '));
      return { questionText: text('definition') ?? '', optionsText: rows.join('\n') };
    }
    case 'Matching':
      return { questionText: text('instruction') ?? '', optionsText: matchingPairs(prompt).map((pair) => pair.lemma).join(', ') };
    case 'SynonymOppositeMatch':
      return {
        questionText: text('instruction') ?? '',
        optionsText: synonymPairs(prompt)
          .map((pair) => `${pair.lemma} (${pair.options.join(' / ')})`)
          .join('   '),
      };
    case 'SentenceBuilder':
    case 'PhraseOrder':
      return { questionText: text('sourceText') ?? text('hint') ?? '', optionsText: textList(prompt, 'chunks').join(' / ') || null };
    case 'PhraseVanishingCue':
    case 'PhraseProduction':
    case 'PhraseSlotSwap':
      return { questionText: text('sourceText') ?? '', optionsText: text('skeleton') ?? text('frame') ?? null };
    default:
      if (CHOICE_TYPES.has(item.type)) {
        const options = choiceOptions(prompt) ?? [];
        return {
          questionText: text('question') ?? '',
          optionsText: options.length > 0 ? options.map((option, index) => `${letterOf(index)}) ${option.text}`).join('   ') : null,
        };
      }
      return { questionText: text('instruction') ?? text('question') ?? '', optionsText: null };
  }
}

/** A submitted or a correct answer: the two share their field names but for the pair values. */
type AnswerObject = CorrectAnswer | SubmittedAnswer | null | undefined;

interface AnyPair {
  vocabularyId: string;
  correctValue?: string;
  submittedValue?: string;
}

export function describeAnswer(item: ExerciseItem, answer: AnswerObject): string {
  if (!answer) return '';
  const fields = answer as Omit<CorrectAnswer, 'pairs'> & Omit<SubmittedAnswer, 'pairs'> & { pairs?: AnyPair[] };
  const prompt = promptOf(item);
  if (TEXT_ANSWER_TYPES.has(item.type)) {
    const value = fields.correctAnswer ?? fields.answer;
    return typeof value === 'string' ? value : value === undefined || value === null ? '' : String(value);
  }
  if (CHOICE_TYPES.has(item.type)) {
    const id = fields.correctOptionId ?? fields.selectedOptionId;
    if (id === undefined) return '';
    return (choiceOptions(prompt) ?? []).find((option) => option.id === id)?.text ?? id;
  }
  if (PAIR_TYPES.has(item.type)) {
    const lemmas = new Map(listField(prompt, 'pairs').map((pair) => {
      const record = (pair ?? {}) as Record<string, unknown>;
      return [String(record.vocabularyId ?? ''), typeof record.lemma === 'string' ? record.lemma : undefined] as const;
    }));
    const entries = fields.pairs ?? [];
    return entries
      .map((pair) => {
        const value = pair.correctValue ?? pair.submittedValue ?? '';
        const lemma = lemmas.get(pair.vocabularyId);
        return lemma === undefined ? value : `${lemma} → ${value}`;
      })
      .join('; ');
  }
  return '';
}
