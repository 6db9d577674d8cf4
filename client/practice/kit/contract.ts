import type { MutableRefObject } from 'react';
import type { AttemptResult, CorrectAnswer, ExerciseItem, SubmittedAnswer } from '@/api/practice';

/** What a view hands the runner when its item is over. */
export interface ExerciseSubmission {
  submittedAnswer: SubmittedAnswer;
  question: string;
  submittedText: string;
  describeCorrectAnswer: (correctAnswer: CorrectAnswer) => string;
}

/** The runner's contract with every exercise view. */
export interface ExerciseViewProps {
  item: ExerciseItem;
  feedback: AttemptResult | null;
  isSubmitting: boolean;
  onSubmit: (submission: ExerciseSubmission) => void;
  checkRef: MutableRefObject<(() => void) | null>;
  onCanCheckChange: (canCheck: boolean) => void;
  onLivesChange: (left: number, limit: number) => void;
  hintCount: number;
}
