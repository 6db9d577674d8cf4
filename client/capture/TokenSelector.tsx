import { useState } from 'react';
import { useTheme, withAlpha } from '../design';
import type { SourceToken } from './tokenize';

export interface TokenSelectorProps {
  tokens: readonly SourceToken[];
  selectedTokenIds: ReadonlySet<string>;
  onToggle: (token: SourceToken) => void;
  variant?: 'sheet' | 'panel';
}

const BASE_FONT_SIZE = 17;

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
  const underline = selected
    ? `${panel ? 'solid' : 'dotted'} 2px`
    : `dotted ${panel ? 1.5 : 1}px`;
  return (
    <button
      type="button"
      aria-pressed={selected}
      onClick={() => onToggle(token)}
      onPointerEnter={() => setHovered(true)}
      onPointerLeave={() => setHovered(false)}
      style={{
        flexShrink: 0,
        margin: 0,
        padding: '6px 0',
        background: 'none',
        border: 'none',
        borderBottom: `${underline} ${underlineColor}`,
        cursor: 'pointer',
        font: 'inherit',
        fontSize: selected ? BASE_FONT_SIZE + 2 : BASE_FONT_SIZE,
        fontWeight: selected ? 800 : 500,
        letterSpacing: selected ? 0.5 : 0,
        color: selected ? theme.colors.danger : theme.colors.ink,
        opacity: !selected && !panel ? 0.65 : 1,
      }}
    >
      {token.text}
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
