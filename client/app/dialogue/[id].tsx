<<<<<<< HEAD
import { useParams } from 'react-router';
import { DialogueScreen } from '@/dialogues';
=======
import { PlaceholderScreen } from '@/shell';
>>>>>>> main

export default function DialogueByIdRoute() {
  const { id } = useParams();
  return <DialogueScreen id={id} />;
}
