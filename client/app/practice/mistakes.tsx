import { MistakesScreen } from '@/practice';

export default function PracticeMistakesRoute() {
  return <MistakesScreen />;
}
