import { useState, type CSSProperties } from 'react';
import { useTheme, withAlpha } from '../design';
import type { SourceToken } from './tokenize';

export interface TokenSelectorProps {
  tokens: readonly SourceToken[];
  selectedTokenIds: ReadonlySet<string>;
  onToggle: (token: SourceToken) => void;
  variant?: 'sheet' | 'panel';
}

const BASE_FONT_SIZE = 17;
/** Room under a word for its underline, drawn over that room so that its width moves nothing. */
const UNDERLINE_ROOM = 2;
const PLAIN_TEXT: CSSProperties = { fontSize: BASE_FONT_SIZE, fontWeight: 500, letterSpacing: 0 };
const SELECTED_TEXT: CSSProperties = { fontSize: BASE_FONT_SIZE + 2, fontWeight: 800, letterSpacing: 0.5 };

function TokenButton({
  token,
  selected,
  onToggle,
  variant,
}: {
  token: SourceToken;
  selected: boolean;
  onToggle: (token: SourceToken) => void;
  variant: 'sheet' | 'panel';
}) {
  const theme = useTheme();
  const [hovered, setHovered] = useState(false);
  const panel = variant === 'panel';
  const underlineColor = selected
    ? theme.colors.danger
    : panel && hovered
      ? withAlpha(theme.colors.ink, 0.62)
      : theme.colors.inkFaint;
  const underlineWidth = selected ? 2 : panel ? 1.5 : 1;
  const underlineStyle = selected && panel ? 'solid' : 'dotted';
  return (
    <button
      type="button"
      aria-pressed={selected}
      onClick={() => onToggle(token)}
      onPointerEnter={() => setHovered(true)}
      onPointerLeave={() => setHovered(false)}
      style={{
        flexShrink: 0,
        // The word and, hidden under it, its selected form share one cell: the box is always as
        // large as the selected word, so picking a word leaves every other word where it was.
        position: 'relative',
        display: 'inline-grid',
        alignItems: 'baseline',
        justifyItems: 'center',
        margin: 0,
        padding: `6px 0 ${6 + UNDERLINE_ROOM}px`,
        background: 'none',
        border: 'none',
        cursor: 'pointer',
        font: 'inherit',
        color: selected ? theme.colors.danger : theme.colors.ink,
        opacity: !selected && !panel ? 0.65 : 1,
      }}
    >
      {/* Drawn from an attribute, so the word is in the page's text (and a copied selection) once. */}
      <span aria-hidden className="quillo-token-sizer" data-text={token.text} style={{ gridArea: '1 / 1', visibility: 'hidden', ...SELECTED_TEXT }} />
      <span style={{ gridArea: '1 / 1', ...(selected ? SELECTED_TEXT : PLAIN_TEXT) }}>{token.text}</span>
      <span aria-hidden style={{ position: 'absolute', left: 0, right: 0, bottom: 0, borderBottom: `${underlineStyle} ${underlineWidth}px ${underlineColor}` }} />
    </button>
  );
}

/** The captured text as tappable words. */
export function TokenSelector({ tokens, selectedTokenIds, onToggle, variant = 'sheet' }: TokenSelectorProps) {
  return (
    <div role="group" style={{ display: 'flex', flexWrap: 'wrap', columnGap: 8, rowGap: 4, alignItems: 'baseline' }}>
      {tokens.map((token) => (
        <TokenButton
          key={token.id}
          token={token}
          selected={selectedTokenIds.has(token.id)}
          onToggle={onToggle}
          variant={variant}
        />
      ))}
    </div>
  );
}
