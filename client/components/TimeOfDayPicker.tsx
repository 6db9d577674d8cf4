import { useEffect, useRef, useState, type KeyboardEvent, type PointerEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { RadioGroup, typography, useBoxWidth, useTheme } from '@/design';
import { useTapFeedback } from './useCardPress';
import {
  DAY_END_MINUTES,
  minutesToPosition,
  minutesToTime,
  positionToMinutes,
  shortTimeZoneName,
  slotOf,
  systemTimeZone,
  TICK_LABELS,
  TIME_SLOTS,
  timeToMinutes,
} from './timeOfDay';

export interface TimeOfDayPickerProps {
  value: string | null;
  onChange: (time: string) => void;
}

const UNMEASURED_TRACK_WIDTH = 260;
// Arrow keys move a quarter of an hour, Page Up / Page Down a whole hour.
const KEY_STEPS: Readonly<Record<string, number>> = {
  ArrowLeft: -15,
  ArrowDown: -15,
  ArrowRight: 15,
  ArrowUp: 15,
  PageDown: -60,
  PageUp: 60,
  Home: -DAY_END_MINUTES,
  End: DAY_END_MINUTES,
};
const TRACK_INSET = 8;

export function TimeOfDayPicker({ value, onChange }: TimeOfDayPickerProps) {
  const theme = useTheme();
  const { t } = useTranslation('profile');
  const tap = useTapFeedback();
  const [position, setPosition] = useState(() => minutesToPosition(timeToMinutes(value)));
  const adoptedLateValue = useRef(value !== null);
  const track = useBoxWidth<HTMLDivElement>();
  const trackWidth = track.width && track.width > 0 ? track.width : UNMEASURED_TRACK_WIDTH;
  const dragging = useRef(false);

  useEffect(() => {
    if (adoptedLateValue.current || value === null) return;
    adoptedLateValue.current = true;
    setPosition(minutesToPosition(timeToMinutes(value)));
  }, [value]);

  const minutes = positionToMinutes(position);
  const activeSlot = slotOf(minutes);
  const x = position * trackWidth;

  const positionAt = (event: PointerEvent<HTMLDivElement>) => {
    const left = event.currentTarget.getBoundingClientRect().left;
    return Math.min(Math.max((event.clientX - left) / trackWidth, 0), 1);
  };
  const onPointerDown = (event: PointerEvent<HTMLDivElement>) => {
    dragging.current = true;
    event.currentTarget.setPointerCapture?.(event.pointerId);
    setPosition(positionAt(event));
  };
  const onPointerMove = (event: PointerEvent<HTMLDivElement>) => {
    if (dragging.current) setPosition(positionAt(event));
  };
  const onPointerEnd = (event: PointerEvent<HTMLDivElement>) => {
    if (!dragging.current) return;
    dragging.current = false;
    const next = positionAt(event);
    setPosition(next);
    onChange(minutesToTime(positionToMinutes(next)));
  };

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    const step = KEY_STEPS[event.key];
    if (step === undefined) return;
    event.preventDefault();
    // Home and End step past either end of the day; the position clamps them to it.
    const next = minutesToPosition(minutes + step);
    setPosition(next);
    onChange(minutesToTime(positionToMinutes(next)));
  };
  const scheduleName = t('learningCard.practiceSchedule');

  const micro = { fontSize: typography.size.micro, fontFamily: theme.fonts.base } as const;
  return (
    <div>
      <RadioGroup
        label={scheduleName}
        style={{
          display: 'flex',
          padding: 2,
          marginBottom: 20,
          borderRadius: 999,
          backgroundColor: theme.colors.backgroundSunken,
        }}
      >
        {TIME_SLOTS.map((slot) => {
          const active = slot.key === activeSlot;
          return (
            <button
              key={slot.key}
              type="button"
              role="radio"
              aria-checked={active}
              onClick={() => {
                tap();
                setPosition(minutesToPosition(slot.minutes));
                onChange(minutesToTime(slot.minutes));
              }}
              style={{
                flex: 1,
                border: 'none',
                borderRadius: 999,
                padding: '8px 4px',
                cursor: 'pointer',
                backgroundColor: active ? theme.colors.ink : 'transparent',
                color: active ? theme.inkOn(theme.colors.ink) : theme.colors.ink,
                opacity: active ? 1 : 0.25,
                fontWeight: typography.weight.bold,
                letterSpacing: typography.tracking.wide,
                textAlign: 'center',
                ...micro,
              }}
            >
              {t(`learningCard.timeSlots.${slot.key}`, slot.key.toUpperCase())}
            </button>
          );
        })}
      </RadioGroup>
      <div style={{ paddingLeft: TRACK_INSET, paddingRight: TRACK_INSET }}>
        <div style={{ position: 'relative', height: 8 }}>
          <div
            style={{
              position: 'absolute',
              left: x - 5,
              width: 0,
              height: 0,
              borderLeft: '5px solid transparent',
              borderRight: '5px solid transparent',
              borderTop: `8px solid ${theme.colors.ink}`,
            }}
          />
        </div>
        <div
          ref={track.ref}
          data-testid="time-track"
          role="slider"
          tabIndex={0}
          aria-label={scheduleName}
          onKeyDown={onKeyDown}
          aria-valuemin={360}
          aria-valuemax={1440}
          aria-valuenow={minutes}
          aria-valuetext={minutesToTime(minutes)}
          onPointerDown={onPointerDown}
          onPointerMove={onPointerMove}
          onPointerUp={onPointerEnd}
          onPointerCancel={onPointerEnd}
          onLostPointerCapture={onPointerEnd}
          style={{ position: 'relative', height: 44, cursor: 'pointer', touchAction: 'none' }}
        >
          <div style={{ position: 'absolute', left: 0, right: 0, top: 21, height: 2, backgroundColor: theme.colors.borderFaint }} />
          <div style={{ position: 'absolute', left: 0, width: x, top: 21, height: 2, backgroundColor: theme.colors.inkFaint }} />
          <div
            style={{
              position: 'absolute',
              left: x - 20,
              top: 13,
              width: 40,
              height: 18,
              borderRadius: 4,
              backgroundColor: theme.colors.inkFaint,
            }}
          />
        </div>
        <div style={{ display: 'flex', justifyContent: 'space-between', color: theme.colors.ink, opacity: 0.3, ...micro }}>
          {TICK_LABELS.map((tick) => (
            <span key={tick}>{tick}</span>
          ))}
        </div>
      </div>
      <div
        data-testid="time-value"
        style={{
          textAlign: 'center',
          marginTop: 12,
          fontSize: typography.size.label,
          letterSpacing: typography.tracking.wide,
          fontFamily: theme.fonts.base,
          color: theme.colors.ink,
        }}
      >
        {minutesToTime(minutes)}
      </div>
      <div style={{ textAlign: 'center', marginTop: 4, color: theme.colors.ink, opacity: 0.35, ...micro, ...theme.engrave() }}>
        {t('learningCard.timezoneHint', '{{timezone}} time', { timezone: shortTimeZoneName(systemTimeZone()) })}
      </div>
    </div>
  );
}
