import { useId, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useCardPress, useHover } from '@/components';
import { Icon, useBoxWidth, useTheme } from '@/design';
import { formatNumber, useFigures } from '@/i18n';
import { sourcePlatformName } from '@/services/sources';
import { DoubleRule } from './DoubleRule';
import { StatCard } from './StatCard';
import { SHOWN_SOURCES, sourceBarWidth, type StatsContext } from './statisticsModel';

export interface OriginCardProps {
  sources: ReadonlyArray<{ platform: string; count: number }>;
  contexts: readonly StatsContext[];
  onSourcePress: (platform: string) => void;
  onContextPress: (context: StatsContext) => void;
}

function SourceRow({ platform, count, index, largest, trackWidth, onTrackWidth, onPress }: {
  platform: string;
  count: number;
  index: number;
  largest: number;
  trackWidth: number;
  onTrackWidth?: (width: number) => void;
  onPress: () => void;
}) {
  const theme = useTheme();
  const { t, i18n } = useTranslation('statistics');
  const { isPressed, onPressIn, onPressOut } = useCardPress();
  const { isHovered, onHoverIn, onHoverOut } = useHover();
  const { ref } = useBoxWidth<HTMLDivElement>(onTrackWidth);
  const name = sourcePlatformName(platform, t('contexts.other'), i18n.language);
  const accent = theme.accentAt(index);
  const countId = useId();
  return (
    <button
      type="button"
      data-testid="source-row"
      aria-describedby={countId}
      data-focus-ring="inset"
      onPointerDown={onPressIn}
      onPointerUp={onPressOut}
      onPointerEnter={onHoverIn}
      onPointerLeave={() => {
        onHoverOut();
        onPressOut();
      }}
      onClick={onPress}
      style={{
        opacity: isPressed ? 0.6 : 1,
        display: 'flex',
        alignItems: 'center',
        gap: 8,
        width: '100%',
        padding: '4px 4px',
        border: 'none',
        borderRadius: 8,
        background: isHovered ? theme.colors.backgroundSunken : 'transparent',
        cursor: 'pointer',
        color: theme.colors.ink,
        fontFamily: theme.fonts.base,
      }}
    >
      <span
        aria-hidden
        style={{
          width: 22,
          height: 22,
          borderRadius: 7,
          background: accent.fill,
          color: accent.ink,
          fontSize: 12,
          fontWeight: 900,
          display: 'flex',
          alignItems: 'center',
          justifyContent: 'center',
          flexShrink: 0,
        }}
      >
        {Array.from(name)[0]?.toLocaleUpperCase(i18n.language) ?? ''}
      </span>
      <span style={{ width: 78, flexShrink: 0, fontSize: 11.5, textAlign: 'left', whiteSpace: 'nowrap', overflow: 'hidden', textOverflow: 'ellipsis' }}>
        {name}
      </span>
      <div ref={ref} style={{ flex: 1, height: 4, borderRadius: 2, background: theme.colors.backgroundSunken, minWidth: 0 }}>
        <div data-testid="source-bar" style={{ width: sourceBarWidth(count, largest, trackWidth), height: 4, borderRadius: 2, background: accent.fill }} />
      </div>
      {/* The count is the row's description, not part of its name (the badge and the count are hidden from it). */}
      <span id={countId} aria-hidden style={{ width: 34, flexShrink: 0, textAlign: 'right', fontSize: 12, fontWeight: 900 }}>
        {formatNumber(count, i18n.language)}
      </span>
      <Icon name="chevron-right" size={12} color={theme.colors.inkFaint} />
    </button>
  );
}

function ContextChip({ context, onPress }: { context: StatsContext; onPress: () => void }) {
  const theme = useTheme();
  const { onPressIn } = useCardPress();
  const { isHovered, onHoverIn, onHoverOut } = useHover();
  const fill = theme.accentAt(context.accent).fill;
  const ink = theme.inkOn(fill);
  const size = isHovered ? 12.5 : 11;
  const countId = useId();
  const figures = useFigures();
  return (
    <button
      type="button"
      data-testid="context-chip"
      aria-describedby={countId}
      onPointerDown={onPressIn}
      onPointerEnter={onHoverIn}
      onPointerLeave={onHoverOut}
      onClick={onPress}
      style={{
        display: 'inline-flex',
        alignItems: 'baseline',
        gap: 6,
        padding: '5px 11px',
        borderRadius: 4,
        border: 'none',
        background: fill,
        color: ink,
        fontFamily: theme.fonts.base,
        fontSize: size,
        cursor: 'pointer',
      }}
    >
      <span style={{ fontWeight: 700 }}>{`#${context.label}`}</span>
      <span id={countId} aria-hidden style={{ fontWeight: 900 }}>
        {figures.number(context.count)}
      </span>
    </button>
  );
}

/** Where the words were met: the sources as bars, then the subjects as chips. */
export function OriginCard({ sources, contexts, onSourcePress, onContextPress }: OriginCardProps) {
  const theme = useTheme();
  const { t, i18n } = useTranslation('statistics');
  const [trackWidth, setTrackWidth] = useState(0);
  const shown = sources.slice(0, SHOWN_SOURCES);
  const largest = Math.max(0, ...shown.map((source) => source.count));
  return (
    <StatCard testId="origin-card" title={t('origin.title').toLocaleUpperCase(i18n.language)} style={{ flex: 1 }}>
      <div style={{ flex: 1, minHeight: 0, overflowY: 'auto', scrollbarWidth: 'none' }}>
        {shown.length === 0 ? (
          <p style={{ margin: 0, fontFamily: theme.fonts.base, fontSize: 12, lineHeight: '17px', color: theme.colors.inkMuted }}>
            {t('origin.empty')}
          </p>
        ) : (
          <div style={{ display: 'flex', flexDirection: 'column', gap: 2 }}>
            {shown.map((source, index) => (
              <SourceRow
                key={source.platform}
                platform={source.platform}
                count={source.count}
                index={index}
                largest={largest}
                trackWidth={trackWidth}
                onTrackWidth={setTrackWidth}
                onPress={() => onSourcePress(source.platform)}
              />
            ))}
          </div>
        )}
        {shown.length > 0 && contexts.length > 0 ? <DoubleRule /> : null}
        {contexts.length > 0 ? (
          <div style={{ display: 'flex', flexWrap: 'wrap', gap: 8, marginTop: shown.length === 0 ? 12 : 0 }}>
            {contexts.map((context) => (
              <ContextChip key={context.code} context={context} onPress={() => onContextPress(context)} />
            ))}
          </div>
        ) : null}
      </div>
    </StatCard>
  );
}
