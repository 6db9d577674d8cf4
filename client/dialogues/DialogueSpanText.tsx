import type { CSSProperties } from 'react';
import { splitBySpans, type DialogueSpan } from '@/api/dialogues';

export interface DialogueSpanTextProps {
  text: string;
  spans: readonly DialogueSpan[] | null | undefined;
  style?: CSSProperties;
  inkStrong: string;
  inkMuted: string;
  onPressSpan?: (span: DialogueSpan) => void;
}

/** A turn's text with the learner's saved words underlined once and phrases twice. */
export function DialogueSpanText({ text, spans, style, inkStrong, inkMuted, onPressSpan }: DialogueSpanTextProps) {
  return (
    <span style={{ color: inkMuted, ...style }}>
      {splitBySpans(text, spans).map((piece, index) => {
        if (!piece.span) return <span key={index}>{piece.text}</span>;
        const span = piece.span;
        const look: CSSProperties = {
          color: inkStrong,
          textDecorationLine: 'underline',
          textDecorationStyle: span.kind === 'phrase' ? 'double' : 'solid',
          textDecorationColor: inkStrong,
          textUnderlineOffset: 3,
        };
        if (!onPressSpan) {
          return (
            <span key={index} data-span-kind={span.kind} style={look}>
              {piece.text}
            </span>
          );
        }
        return (
          <a
            key={index}
            role="link"
            href="#"
            data-span-kind={span.kind}
            onClick={(event) => {
              event.preventDefault();
              onPressSpan(span);
            }}
            style={{ ...look, cursor: 'pointer' }}
          >
            {piece.text}
          </a>
        );
      })}
    </span>
  );
}
