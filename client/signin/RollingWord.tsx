import { AnimatePresence, motion } from 'motion/react';
import { useState, type CSSProperties } from 'react';
import { useReducedMotion } from '@/design';
import { useLoopInterval } from '@/hooks/usePageActivity';

export interface RollingWordProps {
  words: readonly string[];
  colors?: readonly string[];
  style?: CSSProperties;
  intervalMs?: number;
}

const DEFAULT_FONT_SIZE = 14;
const SLIDE_PX = 16;
const SLIDE_SECONDS = 0.24;

function numeric(value: CSSProperties['fontSize'] | CSSProperties['lineHeight']): number | undefined {
  return typeof value === 'number' ? value : undefined;
}

// Wide (East Asian) characters take a whole em; the 0.6 em of a Latin character would clip them.
const WIDE_CHARACTER = /[\u1100-\u115F\u2E80-\uA4CF\uAC00-\uD7A3\uF900-\uFAFF\uFE30-\uFE4F\uFF00-\uFF60\uFFE0-\uFFE6]/u;

/** A word's width in ems, as the box reckons it. */
export function wordWidthInEms(word: string): number {
  return Array.from(word).reduce((sum, character) => sum + (WIDE_CHARACTER.test(character) ? 1 : 0.6), 0);
}

/** The box fits the longest word on one line, so the line around it never reflows. */
export function rollingWordBox(words: readonly string[], style: CSSProperties | undefined, fontScale = 1) {
  const fontSize = numeric(style?.fontSize) ?? DEFAULT_FONT_SIZE;
  const widest = words.reduce((max, word) => Math.max(max, wordWidthInEms(word)), 0);
  const width = Math.ceil(widest * fontSize * fontScale) + 2;
  const height = numeric(style?.lineHeight) ?? Math.ceil(1.3 * fontSize);
  return { width, height };
}

/** Cycles through its words, one at a time, sliding each up and out. */
export function RollingWord({ words, colors, style, intervalMs = 2200 }: RollingWordProps) {
  const reduceMotion = useReducedMotion();
  const wordsKey = words.join('\u0000');
  // A new list starts again from its first word; the same words in a new array do not.
  const [position, setPosition] = useState({ key: wordsKey, index: 0 });
  const index = position.key === wordsKey ? position.index : 0;
  useLoopInterval(
    () => setPosition((current) => ({ key: wordsKey, index: ((current.key === wordsKey ? current.index : 0) + 1) % words.length })),
    intervalMs,
    words.length > 1,
  );

  const box = rollingWordBox(words, style);
  const word = words[index] ?? '';
  const color = colors?.[index];
  const text: CSSProperties = {
    ...style,
    lineHeight: `${box.height}px`,
    color: color ?? style?.color,
    display: 'block',
    whiteSpace: 'nowrap',
  };

  return (
    <span
      data-testid="rolling-word"
      style={{ display: 'inline-block', position: 'relative', overflow: 'hidden', verticalAlign: 'bottom', ...box }}
    >
      {reduceMotion ? (
        <span style={text}>{word}</span>
      ) : (
        <AnimatePresence mode="wait" initial={false}>
          <motion.span
            key={`${index}-${word}`}
            style={text}
            initial={{ y: SLIDE_PX, opacity: 0 }}
            animate={{ y: 0, opacity: 1, transition: { duration: SLIDE_SECONDS, ease: 'easeOut' } }}
            exit={{ y: -SLIDE_PX, opacity: 0, transition: { duration: SLIDE_SECONDS, ease: 'easeIn' } }}
          >
            {word}
          </motion.span>
        </AnimatePresence>
      )}
    </span>
  );
}
