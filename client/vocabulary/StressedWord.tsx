import { stressSpan } from './rows';

/** A word with the first occurrence of its stress mark drawn in a colour. */
export function StressedWord({ word, stress, color, opacity = 1 }: { word: string; stress: string | undefined; color: string; opacity?: number }) {
  const span = stressSpan(word, stress);
  if (!span) return <>{word}</>;
  return (
    <>
      {word.slice(0, span.start)}
      <span data-stress style={{ color, opacity }}>
        {word.slice(span.start, span.end)}
      </span>
      {word.slice(span.end)}
    </>
  );
}
