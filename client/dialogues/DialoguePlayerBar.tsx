import type { Ref } from 'react';
import { useTranslation } from 'react-i18next';
import { Icon, typography, useTheme, useThemeLayout } from '@/design';
import { RoundIconButton } from '@/components';
import { formatClock, formatSpeed } from './dialoguePlayer';

export interface DialoguePlayerBarProps {
  index: number;
  total: number;
  isPlaying: boolean;
  speed: number;
  elapsedSeconds: number;
  totalSeconds: number;
  isSupported: boolean;
  onToggle: () => void;
  onPrevious: () => void;
  onNext: () => void;
  onCycleSpeed: () => void;
  playButtonRef?: Ref<HTMLButtonElement>;
}

export function DialoguePlayerBar({
  index,
  total,
  isPlaying,
  speed,
  elapsedSeconds,
  totalSeconds,
  isSupported,
  onToggle,
  onPrevious,
  onNext,
  onCycleSpeed,
  playButtonRef,
}: DialoguePlayerBarProps) {
  const { t, i18n } = useTranslation('dialogues');
  const theme = useTheme();
  const { isTablet } = useThemeLayout();
  const clock = t('player.clock', {
    turn: Math.min(index + 1, total),
    total,
    elapsed: formatClock(elapsedSeconds, i18n.language),
    duration: formatClock(totalSeconds, i18n.language),
  });
  const speedText = formatSpeed(speed, i18n.language);
  const positive = theme.colors.positive;
  return (
    <div
      data-testid="player-bar"
      style={{
        ...theme.cardSurface(4),
        borderRadius: 18,
        padding: isTablet ? 16 : 14,
        display: 'flex',
        flexDirection: 'column',
        gap: 12,
        fontFamily: theme.fonts.base,
        color: theme.colors.ink,
      }}
    >
      <div style={{ display: 'flex', alignItems: 'flex-end', gap: 4, height: 18 }}>
        {Array.from({ length: Math.max(1, total) }, (_, position) => (
          <button
            key={position}
            type="button"
            aria-label={t('player.goToTurn', { number: position + 1 })}
            onClick={position < index ? onPrevious : onNext}
            style={{
              flex: 1,
              height: position === index ? 9 : 4,
              padding: 0,
              border: 'none',
              borderRadius: 2,
              cursor: 'pointer',
              background: position === index ? theme.colors.warning : position < index ? positive : theme.colors.inkFaint,
            }}
          />
        ))}
      </div>
      <span data-testid="player-clock" style={{ fontSize: typography.size.caption, color: theme.colors.inkMuted }}>
        {clock}
      </span>
      <div style={{ display: 'flex', alignItems: 'center', gap: 12 }}>
        <RoundIconButton icon="backward-step" label={t('player.previous')} onPress={onPrevious} size={44} iconSize={16} look="outlined" />
        <button
          ref={playButtonRef}
          type="button"
          aria-label={isPlaying ? t('player.pause') : t('player.play')}
          aria-pressed={isPlaying}
          disabled={!isSupported}
          onClick={onToggle}
          style={{
            width: 58,
            height: 58,
            borderRadius: '50%',
            border: 'none',
            display: 'flex',
            alignItems: 'center',
            justifyContent: 'center',
            flexShrink: 0,
            cursor: isSupported ? 'pointer' : 'default',
            background: isSupported ? positive : theme.colors.backgroundSunken,
            ...(isSupported ? theme.plateShadow(theme.colors.shadow) : {}),
          }}
        >
          <Icon
            name={isPlaying ? 'pause' : 'play'}
            size={22}
            solid
            color={isSupported ? theme.inkOn(positive) : theme.colors.inkFaint}
          />
        </button>
        <RoundIconButton icon="forward-step" label={t('player.next')} onPress={onNext} size={44} iconSize={16} look="outlined" />
        <span
          style={{
            flex: 1,
            minWidth: 0,
            textAlign: 'right',
            fontSize: typography.size.caption,
            color: theme.colors.inkMuted,
            overflow: 'hidden',
            textOverflow: 'ellipsis',
            whiteSpace: 'nowrap',
          }}
        >
          {clock}
        </span>
        <button
          type="button"
          aria-label={t('player.speed', { speed: speedText })}
          onClick={onCycleSpeed}
          style={{
            height: 40,
            padding: '0 14px',
            borderRadius: 999,
            border: `0.5px solid ${theme.colors.inkFaint}`,
            background: 'transparent',
            color: theme.colors.ink,
            fontFamily: theme.fonts.base,
            fontSize: typography.size.label,
            fontWeight: 900,
            cursor: 'pointer',
            flexShrink: 0,
          }}
        >
          {`${speedText}\u00d7`}
        </button>
      </div>
    </div>
  );
}
