import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import type { ReactElement } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { ThemeProvider } from '@/design';
import { ProgressSegments } from '../runner/ProgressSegments';
import { ExerciseControls, type ExerciseControlsProps } from './ExerciseControls';
import { RoundActionRow } from './RoundActionRow';

afterEach(cleanup);

const show = (element: ReactElement) => render(<ThemeProvider mode="light" palette="default">{element}</ThemeProvider>);
const circleOf = (testId: string) => screen.getByTestId(testId).firstElementChild as HTMLElement;

function controls(overrides: Partial<ExerciseControlsProps>) {
  show(
    <ExerciseControls
      hintLabel="HINT"
      livesLabel="LIVES"
      giveUpLabel="GIVE UP"
      hintAvailable
      hintUsed={false}
      hintsLeft={2}
      onHint={() => undefined}
      check={null}
      lives={null}
      giveUpAvailable
      onGiveUp={() => undefined}
      {...overrides}
    />,
  );
}

describe('exercise controls', () => {
  it.each([
    ['offered', { hintsLeft: 2 }, { opacity: '1', transform: '', count: '2' }],
    ['spent', { hintUsed: true, hintsLeft: 0 }, { opacity: '0.5', transform: 'translateY(3px)', count: '0' }],
    ['not offered', { hintAvailable: false, hintsLeft: 0 }, { opacity: '0.3', transform: '', count: '' }],
  ])('draws a hint that is %s', (_case, props, look) => {
    controls(props);
    const circle = circleOf('control-hint');
    expect({ opacity: circle.style.opacity, transform: circle.style.transform, count: circle.textContent }).toEqual(look);
  });

  it('names each control by what it shows: the hints left and the word', () => {
    controls({ hintsLeft: 3 });
    expect(screen.getByTestId('control-hint')).toBe(screen.getByRole('button', { name: '3 HINT' }));
    expect(screen.getByTestId('control-give-up')).toBe(screen.getByRole('button', { name: 'GIVE UP' }));
  });

  it('sinks a resting control while pressed', () => {
    controls({});
    const button = screen.getByTestId('control-give-up');
    fireEvent.pointerDown(button);
    expect(circleOf('control-give-up').style.transform).toBe('translateY(4px)');
    fireEvent.pointerUp(button);
    expect(circleOf('control-give-up').style.transform).toBe('');
  });
});

describe('round action row', () => {
  it('sinks a circle onto the page while pressed, dropping its shadow', () => {
    show(<RoundActionRow actions={[{ key: 'share', icon: 'share-nodes', label: 'Share', color: '#D6A251', onPress: () => undefined }]} renderIcon={() => null} />);
    const button = screen.getByTestId('round-action-share');
    const circle = () => screen.getByTestId('round-action-circle');
    const resting = circle().style.boxShadow;
    expect(resting).not.toBe('');
    fireEvent.pointerDown(button);
    expect({ transform: circle().style.transform, shadow: circle().style.boxShadow }).toEqual({ transform: 'translateY(5px)', shadow: '' });
    fireEvent.pointerUp(button);
    expect({ transform: circle().style.transform, shadow: circle().style.boxShadow }).toEqual({ transform: '', shadow: resting });
  });
});

describe('progress segments', () => {
  it('marks the current item apart from a right answer, even where ink and the positive colour look alike', () => {
    show(<ProgressSegments count={3} current={1} results={{ 0: true, 1: true }} height={8} />);
    const [done, current, later] = screen.getAllByTestId('progress-segment') as [HTMLElement, HTMLElement, HTMLElement];
    expect(current.getAttribute('aria-current')).toBe('step');
    expect(current.style.boxShadow).not.toBe('');
    expect(done.style.boxShadow).toBe('');
    expect(later.style.opacity).toBe('0.12');
  });
});
