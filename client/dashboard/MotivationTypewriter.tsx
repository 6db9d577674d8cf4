import { useEffect, useState, type CSSProperties } from 'react';
import { useReducedMotion } from '@/design';
import { useDecorativeLoops } from '@/hooks/usePageActivity';
import { TYPEWRITER_START, nextTypewriterStep, typewriterText, type TypewriterState } from './typewriter';

export interface MotivationTypewriterProps {
  phrases: readonly string[];
  style?: CSSProperties;
  quoted?: boolean;
  numberOfLines?: number;
}

/** Types each motivation line, holds it, deletes it and moves on. */
export function MotivationTypewriter({ phrases, style, quoted = true, numberOfLines = 1 }: MotivationTypewriterProps) {
  const reduced = useReducedMotion();
  const loops = useDecorativeLoops();
  const listKey = phrases.join('\u0000');
  const [state, setState] = useState<{ key: string; typed: TypewriterState }>({ key: listKey, typed: TYPEWRITER_START });
  // A new list starts again from its first phrase.
  const typed = state.key === listKey ? state.typed : TYPEWRITER_START;
  const phrase = phrases.length > 0 ? (phrases[typed.index % phrases.length] ?? '') : '';

  useEffect(() => {
    if (reduced || !loops) return undefined;
    const step = nextTypewriterStep(typed, Array.from(phrase).length, phrases.length);
    if (!step) return undefined;
    const timer = setTimeout(() => setState({ key: listKey, typed: step.state }), step.delayMs);
    return () => clearTimeout(timer);
  }, [reduced, loops, typed, phrase, phrases.length, listKey]);

  if (phrases.length === 0) return null;
  const first = phrases[0] ?? '';
  const text = reduced ? (quoted ? `\u201C${first}\u201D` : first) : typewriterText(phrase, typed, quoted);
  const clamp: CSSProperties =
    numberOfLines === 1
      ? { whiteSpace: 'pre', overflow: 'hidden', textOverflow: 'ellipsis' }
      : { display: '-webkit-box', WebkitLineClamp: numberOfLines, WebkitBoxOrient: 'vertical', overflow: 'hidden' };
  return (
    <span data-testid="motivation-typewriter" style={{ ...clamp, ...style }}>
      {text}
    </span>
  );
}
