import { useLayoutEffect, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import { useTheme } from '../../theme/ThemeProvider';
import { typography } from '../../theme/tokens';
import { useEscapeKey } from '../useEscapeKey';
import { useFocusTrap } from '../useFocusTrap';
import { hasActiveFilters, popoverPosition, type FilterAnchor, type FilterGroup } from './filterModel';
import { FilterGroupBlock } from './FilterGroupBlock';

export interface FilterPopoverProps {
  visible: boolean;
  onClose: () => void;
  groups: readonly FilterGroup[];
  onReset: () => void;
  resetLabel: string;
  doneLabel: string;
  /** The popover's name for screen readers (it shows no title). */
  label: string;
  anchor: FilterAnchor | null;
  width?: number;
}

interface LayerBox {
  x: number;
  y: number;
  width: number;
}

/** A floating card of filter groups under a button, over a backdrop that closes it. */
export function FilterPopover({ visible, onClose, groups, onReset, resetLabel, doneLabel, label, anchor, width = 340 }: FilterPopoverProps) {
  const theme = useTheme();
  const layer = useRef<HTMLDivElement>(null);
  const [box, setBox] = useState<LayerBox | null>(null);
  const card = useRef<HTMLDivElement>(null);
  const shown = visible && anchor !== null;
  useEscapeKey(shown, onClose);
  // The card is drawn once the layer is measured; the keyboard moves in then.
  useFocusTrap(shown && box !== null, card);

  useLayoutEffect(() => {
    if (!shown) {
      setBox(null);
      return;
    }
    const measure = () => {
      const rect = layer.current?.getBoundingClientRect();
      if (rect) setBox({ x: rect.left, y: rect.top, width: rect.width });
    };
    measure();
    window.addEventListener('resize', measure);
    return () => window.removeEventListener('resize', measure);
  }, [shown]);

  if (!shown || typeof document === 'undefined') return null;
  const active = hasActiveFilters(groups);
  const place = box ? popoverPosition(anchor, box, width) : null;

  return createPortal(
    <div ref={layer} data-testid="filter-popover-layer" style={{ position: 'fixed', inset: 0, zIndex: 1100 }}>
      <div data-testid="filter-popover-backdrop" onClick={onClose} style={{ position: 'absolute', inset: 0 }} />
      {place && (
        <div
          ref={card}
          role="dialog"
          aria-label={label}
          data-testid="filter-popover"
          style={{
            position: 'absolute',
            left: place.left,
            top: place.top,
            width,
            boxSizing: 'border-box',
            backgroundColor: theme.colors.background,
            border: `0.5px solid ${theme.colors.inkFaint}`,
            borderRadius: 18,
            padding: '16px 18px 14px',
            display: 'flex',
            flexDirection: 'column',
            gap: 16,
            ...theme.cardShadow(theme.colors.shadow, 5),
          }}
        >
          {groups.map((group) => (
            <FilterGroupBlock
              key={group.id}
              group={{ ...group, label: group.label?.toUpperCase() }}
              labelGap={10}
              rowGap={6 + 3}
              labelStyle={{ fontSize: 10, fontWeight: typography.weight.black, letterSpacing: 2, color: theme.colors.inkMuted }}
            />
          ))}
          <div style={{ marginTop: 14 - 16, display: 'flex', alignItems: 'center', justifyContent: 'space-between' }}>
            <button
              type="button"
              disabled={!active}
              onClick={onReset}
              style={{
                background: 'none',
                border: 'none',
                padding: 8,
                margin: -8,
                cursor: active ? 'pointer' : 'default',
                opacity: active ? 1 : 0.35,
                fontFamily: theme.fonts.base,
                fontSize: typography.size.caption,
                fontWeight: typography.weight.bold,
                letterSpacing: 1,
                color: theme.colors.inkMuted,
              }}
            >
              {resetLabel}
            </button>
            <button
              type="button"
              onClick={onClose}
              style={{
                borderRadius: 999,
                border: 'none',
                padding: '8px 22px',
                cursor: 'pointer',
                backgroundColor: theme.colors.ink,
                color: theme.inkOn(theme.colors.ink),
                fontFamily: theme.fonts.base,
                fontSize: typography.size.caption,
                fontWeight: typography.weight.black,
                letterSpacing: 1.5,
                ...theme.cardShadow(theme.colors.ink, 3),
              }}
            >
              {doneLabel}
            </button>
          </div>
        </div>
      )}
    </div>,
    document.body,
  );
}
