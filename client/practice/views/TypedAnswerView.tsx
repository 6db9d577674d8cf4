// The three typed-answer views share one body: a prompt, an input and the verdict.
import { useCallback, useState, type ReactNode } from 'react';
import type { CorrectAnswer } from '@/api/practice';
import type { ExerciseViewProps } from '../kit';
import { AnswerInput, isDone, QuestionCard, useCheckControl, verdictTileState, ViewScroll } from './parts';

export interface TypedAnswerViewProps extends ExerciseViewProps {
  prompt: ReactNode;
  inputLabel: string;
  placeholder: string;
  question: string;
  describeCorrectAnswer: (correctAnswer: CorrectAnswer) => string;
  renderFeedback: (correctText: string) => ReactNode;
  multiline?: boolean;
  railType?: string;
}

export function TypedAnswerView(props: TypedAnswerViewProps) {
  const { feedback, onSubmit, question, describeCorrectAnswer } = props;
  const [text, setText] = useState('');
  const done = isDone(props);
  const canCheck = !done && text.trim() !== '';

  const check = useCallback(() => {
    if (!canCheck) return;
    onSubmit({ submittedAnswer: { answer: text }, question, submittedText: text, describeCorrectAnswer });
  }, [canCheck, onSubmit, text, question, describeCorrectAnswer]);
  useCheckControl(props, canCheck, check);

  return (
    <ViewScroll>
      <QuestionCard feedback={feedback} railType={props.railType}>
        {props.prompt}
        <AnswerInput
          value={text}
          onChange={setText}
          label={props.inputLabel}
          placeholder={props.placeholder}
          disabled={done}
          state={verdictTileState(feedback)}
          multiline={props.multiline}
          hideLabel={props.multiline}
          onEnter={props.multiline ? undefined : check}
        />
        {feedback ? props.renderFeedback(describeCorrectAnswer(feedback.correctAnswer)) : null}
      </QuestionCard>
    </ViewScroll>
  );
}
